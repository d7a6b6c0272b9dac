// The sprite blit: one picture's current cell drawn onto a 24-bit target by
// the pixel rule of its transparency mode.
#pragma once

#include <cstdint>

#include "graphics/surface.h"
#include "shell/platform/pixel_buffer.h"

namespace tarv {

// Draws the current cell of `source` with its top-left corner at (x, y) onto
// `target`, inside `clip` cut to the target. A cell at or beyond cellCount
// is first set to the last cell. Pictures the engine does not draw (other
// depths, palettes of other than 256 colours, 8-bit pictures in mode alpha)
// draw nothing.
void BlitSprite(Surface& source, int32_t x, int32_t y, Surface& target, const shell::Rect& clip);

}  // namespace tarv
