/*
 * BlitSprite cuts the current cell to the clip and the target, then hands ComposeRow one row at a
 * time with pointers to the target, the source and, for masked rules, the mask. TargetOf gives an
 * empty target for pixels that cannot be drawn on, and BlitSprite returns at once on it, so
 * callers need no check of their own. The source is not const because a cell number that is too
 * large is corrected in it.
 */
#include "graphics/sprite_blit.h"

#include <algorithm>

#include "graphics/composition_rows.h"
#include "graphics/transparency.h"

namespace tarv {
namespace {

inline void PrefetchRange(const uint8_t* p, size_t bytes) {
  for (size_t i = 0; i < bytes; i += 64) __builtin_prefetch(p + i);
}

}  // namespace

BlitTarget TargetOf(Surface& surface) {
  if (surface.bitsPerPixel != 24 || surface.pixels.empty()) return {};
  return {surface.pixels.data(), surface.width, surface.height, surface.stride};
}

BlitTarget TargetOf(shell::PixelBuffer& picture) {
  if (picture.bytes.empty()) return {};
  return {picture.bytes.data(), picture.width, picture.height, picture.stride};
}

void BlitSprite(Surface& source, int32_t x, int32_t y, const BlitTarget& target,
                const shell::Rect& clip) {
  if (target.bytes == nullptr || target.width <= 0 || target.height <= 0) return;
  const PixelRule rule = PixelRuleFor(source);
  if (rule.kind == PixelRuleKind::NotDrawn) return;

  const int32_t cells = std::max(source.cellCount, 1);
  // With four cells, cell 9 becomes 3 in the surface itself; a negative cell is drawn as cell 0
  // but stays stored as it is.
  if (source.cell >= cells) source.cell = cells - 1;
  const int32_t cell = std::max(source.cell, 0);
  const int32_t cell_width = CellWidth(source);
  const int32_t visible = VisibleCellWidth(source);

  // The clip cut to the target, then the cell cut to the clip.
  const int64_t left = std::max<int64_t>({clip.left, 0, x});
  const int64_t top = std::max<int64_t>({clip.top, 0, y});
  // The sum is made in 64 bits, so an x near the int32_t limit cannot wrap.
  const int64_t right = std::min<int64_t>({clip.right, target.width, int64_t{x} + visible});
  const int64_t bottom =
      std::min<int64_t>({clip.bottom, target.height, int64_t{y} + source.height});
  if (left >= right || top >= bottom) return;
  const int32_t count = static_cast<int32_t>(right - left);
  const int32_t bytes_per_pixel = rule.paletted ? 1 : 3;
  // Skips the earlier cells and the columns cut off on the left: cell 2 of width 50 at x -10, cut
  // at 0, starts at pixel 110, which is byte 330 in 24 bits.
  const size_t first_byte =
      static_cast<size_t>(cell * cell_width + static_cast<int32_t>(left - x)) * bytes_per_pixel;
  // In mode alpha the mask is the right half of the cell: in a 100-pixel cell of 24 bits it lies
  // 50 pixels, or 150 bytes, after the colour.
  const size_t mask_offset = static_cast<size_t>(visible) * bytes_per_pixel;
  const bool masked = rule.kind == PixelRuleKind::Mask || rule.kind == PixelRuleKind::TextMask;
  const size_t row_bytes = static_cast<size_t>(count) * bytes_per_pixel;

  for (int64_t ty = top; ty < bottom; ++ty) {
    const uint8_t* s = source.Row(static_cast<int32_t>(ty - y)) + first_byte;
    uint8_t* d = target.Row(static_cast<int32_t>(ty)) + left * 3;
    if (ty + 1 < bottom) {
      // Rows lie bottom-up in memory, so the next row down the screen is one
      // stride lower; the hardware prefetchers do not follow that by themselves.
      PrefetchRange(s - source.stride, row_bytes);
      if (masked) PrefetchRange(s - source.stride + mask_offset, row_bytes);
      PrefetchRange(target.Row(static_cast<int32_t>(ty + 1)) + left * 3, row_bytes);
    }
    ComposeRow(rule, d, s, masked ? s + mask_offset : nullptr, count);
  }
}

}  // namespace tarv
