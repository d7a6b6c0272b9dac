// A view of 24-bit pixels in the engine's layout (rows bottom-up, blue,
// green, red), over a Surface or the window picture.
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphics/surface.h"
#include "shell/platform/pixel_buffer.h"

namespace tarv {

struct PixelView {
  uint8_t* bytes = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;

  bool Empty() const { return bytes == nullptr || width <= 0 || height <= 0; }
  uint8_t* Row(int32_t y_from_top) const {
    return bytes + static_cast<ptrdiff_t>(height - 1 - y_from_top) * stride;
  }
  uint8_t* At(int32_t x, int32_t y) const { return Row(y) + 3 * x; }
};

// A 24-bit surface's pixels; empty for any other depth.
inline PixelView ViewOf(Surface& s) {
  if (s.bitsPerPixel != 24 || s.pixels.empty()) return {};
  return PixelView{s.pixels.data(), s.width, s.height, s.stride};
}
inline PixelView ViewOf(shell::PixelBuffer& b) {
  if (b.bytes.empty()) return {};
  return PixelView{b.bytes.data(), b.width, b.height, b.stride};
}

// The rectangle cut to the view.
inline shell::Rect ClipToView(const PixelView& v, shell::Rect r) {
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right > v.width) r.right = v.width;
  if (r.bottom > v.height) r.bottom = v.height;
  return r;
}

}  // namespace tarv
