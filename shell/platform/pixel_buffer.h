// The one picture type that crosses the platform seam: 24-bit pixels in the
// engine's surface layout (rows bottom-up, 4-byte aligned, blue-green-red).
#pragma once

#include <cstdint>
#include <vector>

namespace tarv::shell {

struct PixelBuffer {
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // bytes per row, a multiple of 4
  std::vector<uint8_t> bytes;

  // Resizes to width x height and paints it black.
  void Reset(int32_t w, int32_t h) {
    width = w;
    height = h;
    stride = ((w * 24 + 31) / 32) * 4;
    bytes.assign(static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
  }
  // Row y counted from the top of the picture.
  uint8_t* RowFromTop(int32_t y) {
    return bytes.data() + static_cast<size_t>(height - 1 - y) * stride;
  }
  const uint8_t* RowFromTop(int32_t y) const {
    return bytes.data() + static_cast<size_t>(height - 1 - y) * stride;
  }
};

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool Empty() const { return right <= left || bottom <= top; }
};

}  // namespace tarv::shell
