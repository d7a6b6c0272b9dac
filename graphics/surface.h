// A picture holder: pixels in the device-independent layout (rows bottom-up,
// 4-byte aligned, blue-green-red for 24 bits; 8-bit pictures keep their
// palette) with the attributes that say how it is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarv {

struct PaletteEntry {
  uint8_t blue = 0, green = 0, red = 0, reserved = 0;
};

struct Surface {
  std::string tag;  // image tag that produced the pixels; the cache key; empty when nothing loaded
  uint32_t animationClock = 0;
  int32_t cellStep = 1;
  int32_t keyRed = 0, keyGreen = 0, keyBlue = 0;
  int32_t keyIndex = 0;

  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;           // 0 when empty; 8 or 24 once loaded (or 32 for a kept depth)
  int32_t stride = 0;                 // bytes per row
  uint32_t imageSize = 0;             // stride * height
  std::vector<PaletteEntry> palette;  // paletteSize entries
  std::vector<uint8_t> pixels;        // first row in memory is the bottom row

  int32_t isText = 0;
  int32_t mode = 3;    // 0 leftup, 1 alpha, 2 colour key, 3 copy, 4 rightup
  int32_t alpha = -1;  // -1: not set
  int32_t cell = 0;
  int32_t cellCount = 1;
  int32_t cellDuration = 0;  // -1: cellDurations holds one value per cell
  std::vector<int32_t> cellDurations;
  int32_t animationMode = 0;

  bool Empty() const { return pixels.empty(); }
  uint8_t* Row(int32_t y_from_top) {
    return pixels.data() + static_cast<size_t>(height - 1 - y_from_top) * stride;
  }
  const uint8_t* Row(int32_t y_from_top) const {
    return pixels.data() + static_cast<size_t>(height - 1 - y_from_top) * stride;
  }
};

inline int32_t StrideFor(int32_t width, int32_t bits_per_pixel) {
  return ((width * bits_per_pixel + 31) / 32) * 4;
}

}  // namespace tarv
