/*
 * Gives the exported functions their bounds checks: a sprite number becomes a slot or null, a
 * picture is copied only between formats that fit, and cell and alpha are forced into range.
 */
#include "plugin/exports/export_support.h"

#include <algorithm>
#include <cstring>

namespace tarv {

SpriteSlot* ExportedSprite(EngineState& state, int32_t n) {
  if (n < 0 || n >= kSpriteCount) return nullptr;
  return &state.graphics.scene.sprites[n];
}

bool CopyPictureTo(const Surface& picture, TarvDC dc) {
  // A row needs three bytes per pixel, so a width of 10 requires a stride of at least 30.
  if (!dc || !dc->bits || dc->width <= 0 || dc->height <= 0 || dc->stride < dc->width * 3) {
    return false;
  }
  if (picture.Empty() || (picture.bitsPerPixel != 24 && picture.bitsPerPixel != 8)) return false;
  // A pixel byte can be any index up to 255, so a shorter palette would be read past its end.
  if (picture.bitsPerPixel == 8 && picture.palette.size() < 256) return false;
  const int32_t width = std::min(picture.width, dc->width);
  const int32_t height = std::min(picture.height, dc->height);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* in = picture.Row(y);
    // The context stores its bottom row first: at height 480, picture row 0 goes to memory row
    // 479.
    uint8_t* out = dc->bits + static_cast<ptrdiff_t>(dc->height - 1 - y) * dc->stride;
    if (picture.bitsPerPixel == 24) {
      std::memcpy(out, in, static_cast<size_t>(width) * 3);
      continue;
    }
    for (int32_t x = 0; x < width; ++x) {
      const PaletteEntry& c = picture.palette[in[x]];
      out[x * 3] = c.blue;
      out[x * 3 + 1] = c.green;
      out[x * 3 + 2] = c.red;
    }
  }
  return true;
}

void SetCellAndAlpha(Surface& picture, int32_t cell, int32_t alpha) {
  // A picture with 0 cells is treated as having one, which keeps the upper bound from falling
  // below 0.
  picture.cell = std::clamp(cell, 0, std::max(picture.cellCount, 1) - 1);
  picture.alpha = std::clamp(alpha, 0, 255);
}

}  // namespace tarv
