// The sprite blit: one picture's current cell drawn onto a 24-bit target by
// the pixel rule of its transparency mode.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/surface.h"
#include "shell/platform/pixel_buffer.h"

namespace tarv {

// 24-bit pixels to draw onto, rows bottom-up: a surface's, the window
// picture's or a plug-in's.
struct BlitTarget {
  uint8_t* bytes = nullptr;
  int32_t width = 0, height = 0, stride = 0;
  uint8_t* Row(int32_t y_from_top) const {
    return bytes + static_cast<ptrdiff_t>(height - 1 - y_from_top) * stride;
  }
};
// A 24-bit surface's pixels (nothing for other depths).
BlitTarget TargetOf(Surface& surface);
BlitTarget TargetOf(shell::PixelBuffer& picture);

// Draws the current cell of `source` with its top-left corner at (x, y) onto
// `target`, inside `clip` cut to the target. A cell at or beyond cellCount
// is first set to the last cell. Pictures the engine does not draw (other
// depths, palettes of other than 256 colours, 8-bit pictures in mode alpha)
// draw nothing.
void BlitSprite(Surface& source, int32_t x, int32_t y, const BlitTarget& target,
                const shell::Rect& clip);
inline void BlitSprite(Surface& source, int32_t x, int32_t y, Surface& target,
                       const shell::Rect& clip) {
  BlitSprite(source, x, y, TargetOf(target), clip);
}

}  // namespace tarv
