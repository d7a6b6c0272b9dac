// A picture for the mouse pointer: what a cursor file holds.
#pragma once

#include <cstdint>
#include <vector>

namespace tarv::shell {

struct PointerPicture {
  int32_t width = 0, height = 0;
  int32_t hotX = 0, hotY = 0;  // the pixel that points
  std::vector<uint8_t> bgra;   // rows from the top, blue, green, red, alpha (255 opaque)
};

}  // namespace tarv::shell
