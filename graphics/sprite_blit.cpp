#include "graphics/sprite_blit.h"

#include <algorithm>

#include "graphics/composition_rows.h"

namespace tarv {
namespace {

constexpr int32_t kModeLeftUp = 0, kModeAlpha = 1, kModeKey = 2, kModeCopy = 3, kModeRightUp = 4;

inline void PrefetchRange(const uint8_t* p, size_t bytes) {
  for (size_t i = 0; i < bytes; i += 64) __builtin_prefetch(p + i);
}

uint32_t PixelKey(const uint8_t* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}

// Draws one clipped row of a 24-bit source.
void DrawRow24(const Surface& source, uint8_t* d, const uint8_t* s, int32_t count,
               int32_t mask_offset_bytes, uint32_t key) {
  const bool blend = source.alpha >= 0 && source.alpha < 255;
  const uint32_t a = static_cast<uint32_t>(std::clamp(source.alpha, 0, 255));
  switch (source.mode) {
    case kModeAlpha:
      if (source.isText) {
        if (source.alpha >= 0) {
          ComposeMaskedTextAlpha(d, s, s + mask_offset_bytes, count, a);
        } else {
          ComposeMaskedText(d, s, s + mask_offset_bytes, count);
        }
      } else if (blend) {
        ComposeMaskedAlpha(d, s, s + mask_offset_bytes, count, a);
      } else {
        ComposeMasked(d, s, s + mask_offset_bytes, count);
      }
      break;
    case kModeLeftUp:
    case kModeKey:
    case kModeRightUp:
      if (blend) {
        ComposeKeyedAlpha(d, s, count, key, a);
      } else {
        ComposeKeyed(d, s, count, key);
      }
      break;
    default:
      if (blend) {
        ComposeCopyAlpha(d, s, count, a);
      } else {
        ComposeCopy(d, s, count);
      }
      break;
  }
}

}  // namespace

void BlitSprite(Surface& source, int32_t x, int32_t y, Surface& target, const shell::Rect& clip) {
  if (source.pixels.empty() || target.pixels.empty() || target.bitsPerPixel != 24) return;
  const bool indexed = source.bitsPerPixel == 8;
  if (!indexed && source.bitsPerPixel != 24) return;
  if (indexed && (source.palette.size() != 256 || source.mode == kModeAlpha)) return;

  const int32_t cells = std::max(source.cellCount, 1);
  if (source.cell >= cells) source.cell = cells - 1;
  const int32_t cell = std::max(source.cell, 0);
  const int32_t cell_width = source.width / cells;
  const int32_t visible = source.mode == kModeAlpha ? cell_width / 2 : cell_width;

  // The clip cut to the target, then the cell cut to the clip.
  const int64_t left = std::max<int64_t>({clip.left, 0, x});
  const int64_t top = std::max<int64_t>({clip.top, 0, y});
  const int64_t right = std::min<int64_t>({clip.right, target.width, int64_t{x} + visible});
  const int64_t bottom =
      std::min<int64_t>({clip.bottom, target.height, int64_t{y} + source.height});
  if (left >= right || top >= bottom) return;
  const int32_t count = static_cast<int32_t>(right - left);
  const int32_t first_column = cell * cell_width + static_cast<int32_t>(left - x);

  if (indexed) {
    int32_t key = -1;
    if (source.mode == kModeLeftUp) key = source.Row(0)[0];
    if (source.mode == kModeRightUp) key = source.Row(0)[source.width - 1];
    if (source.mode == kModeKey) key = source.keyIndex;
    const int32_t alpha = source.alpha >= 0 ? std::min(source.alpha, 255) : -1;
    for (int64_t ty = top; ty < bottom; ++ty) {
      const uint8_t* s = source.Row(static_cast<int32_t>(ty - y)) + first_column;
      ComposeIndexed(target.Row(static_cast<int32_t>(ty)) + left * 3, s, source.palette.data(),
                     count, key, alpha);
    }
    return;
  }

  uint32_t key = 0;
  if (source.mode == kModeLeftUp) key = PixelKey(source.Row(0));
  if (source.mode == kModeRightUp) key = PixelKey(source.Row(0) + (source.width - 1) * 3);
  if (source.mode == kModeKey) {
    key =
        (source.keyBlue & 0xFF) | ((source.keyGreen & 0xFF) << 8) | ((source.keyRed & 0xFF) << 16);
  }
  const size_t row_bytes = static_cast<size_t>(count) * 3;
  for (int64_t ty = top; ty < bottom; ++ty) {
    const uint8_t* s = source.Row(static_cast<int32_t>(ty - y)) + first_column * 3;
    if (ty + 1 < bottom) {
      // Rows lie bottom-up in memory, so the next row down the screen is
      // one stride lower; the prefetchers do not follow that on their own.
      PrefetchRange(s - source.stride, row_bytes);
      if (source.mode == kModeAlpha) PrefetchRange(s - source.stride + visible * 3, row_bytes);
      PrefetchRange(target.Row(static_cast<int32_t>(ty + 1)) + left * 3, row_bytes);
    }
    DrawRow24(source, target.Row(static_cast<int32_t>(ty)) + left * 3, s, count, visible * 3, key);
  }
}

}  // namespace tarv
