/*
 * Reworks a loaded picture's pixels in one of two ways: by joining it with a mask into a
 * double-width surface, or by scaling its colour bytes in place. A finished merge leaves 24 bits
 * per pixel, the only depth ApplyColourFactors acts on, so a palette picture can be filtered only
 * after a merge.
 */
#include "graphics/image_filters.h"

#include <algorithm>
#include <utility>

namespace tarv {
namespace {

// Blue, green, red of a pixel of a 24-bit or 8-bit picture.
const uint8_t* PixelAt(const Surface& s, int32_t x, int32_t y) {
  const uint8_t* row = s.Row(y);
  if (s.bitsPerPixel == 8) return &s.palette[row[x]].blue;
  return row + static_cast<size_t>(x) * 3;
}

uint8_t Scale(uint8_t value, int32_t factor) {
  // The 64-bit product cannot overflow for any factor: 200 with factor 128 gives 25600 / 255 =
  // 100, and a negative factor ends at 0.
  const int64_t scaled = int64_t{value} * factor / 255;
  return static_cast<uint8_t>(std::clamp<int64_t>(scaled, 0, 255));
}

}  // namespace

void MergeMask(Surface& picture, const Surface& mask) {
  // Built aside because the picture's old pixels and palette are read until the last row; a failed
  // allocation leaves the picture unchanged.
  Surface merged;
  if (CreateSurface(merged, picture.width * 2, picture.height) != SurfaceResult::Ok) return;
  const int32_t w = picture.width;
  for (int32_t y = 0; y < picture.height; ++y) {
    uint8_t* dst = merged.Row(y);
    for (int32_t x = 0; x < w; ++x) std::copy_n(PixelAt(picture, x, y), 3, dst + x * 3);
    if (y >= mask.height) continue;
    const int32_t mask_columns = std::min(w, mask.width);
    for (int32_t x = 0; x < mask_columns; ++x) {
      std::copy_n(PixelAt(mask, x, y), 3, dst + static_cast<size_t>(w + x) * 3);
    }
  }
  picture.width = merged.width;
  picture.bitsPerPixel = 24;
  picture.stride = merged.stride;
  picture.imageSize = merged.imageSize;
  picture.palette.clear();
  picture.coloursUsed = 0;
  picture.pixels = std::move(merged.pixels);
  picture.mode = kModeAlpha;
}

void ApplyColourFactors(Surface& picture, int32_t blue_factor, int32_t green_factor,
                        int32_t red_factor) {
  if (picture.bitsPerPixel != 24) return;
  const int32_t columns = std::min(VisibleCellWidth(picture), picture.width);
  for (int32_t y = 0; y < picture.height; ++y) {
    uint8_t* p = picture.Row(y);
    for (int32_t x = 0; x < columns; ++x, p += 3) {
      p[0] = Scale(p[0], blue_factor);
      p[1] = Scale(p[1], green_factor);
      p[2] = Scale(p[2], red_factor);
    }
  }
}

}  // namespace tarv
