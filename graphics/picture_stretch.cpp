/*
 * Scales pictures in two ways, both writing three bytes per target pixel. StretchCopy takes one
 * source pixel for each target pixel, handles rectangles that reach outside either picture and
 * returns the clipped target area. StretchAveraged fits the whole source to the whole target and
 * averages the source pixels under each target pixel.
 */
#include "graphics/picture_stretch.h"

#include <algorithm>

namespace tarv {
namespace {

const uint8_t* SourcePixel(const Surface& source, int32_t x, int32_t y) {
  const uint8_t* row = source.Row(y);
  // The caller copies three bytes from here, so the entry's blue must be followed directly by its
  // other two colours.
  if (source.bitsPerPixel == 8) return &source.palette[row[x]].blue;
  return row + 3 * static_cast<size_t>(x);
}

}  // namespace

shell::Rect StretchCopy(const Surface& source, const shell::Rect& from, const BlitTarget& target,
                        const shell::Rect& to) {
  // An 8-bit pixel can hold any index up to 255, so a palette of another size is refused rather
  // than read past its end.
  const bool drawable =
      source.bitsPerPixel == 24 || (source.bitsPerPixel == 8 && source.palette.size() == 256);
  if (!drawable || source.Empty() || target.bytes == nullptr) return {};
  const int64_t sw = int64_t{from.right} - from.left, sh = int64_t{from.bottom} - from.top;
  const int64_t dw = int64_t{to.right} - to.left, dh = int64_t{to.bottom} - to.top;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return {};
  // Only the loops are clipped; the mapping still uses the full rectangles, so the scale holds.
  // With from 0..100 and to -50..150, target x 0 reads source x 50 * 100 / 200 = 25.
  const shell::Rect drawn{std::max(to.left, 0), std::max(to.top, 0),
                          std::min(to.right, target.width), std::min(to.bottom, target.height)};
  if (drawn.Empty()) return {};
  for (int32_t y = drawn.top; y < drawn.bottom; ++y) {
    // Edges may lie 2^32 apart: the products need more than 64 bits.
    const int64_t sy = from.top + static_cast<int64_t>(__int128{y - int64_t{to.top}} * sh / dh);
    // Target pixels without a source pixel keep their old content, though the returned rectangle
    // includes them.
    if (sy < 0 || sy >= source.height) continue;
    uint8_t* d = target.Row(y);
    for (int32_t x = drawn.left; x < drawn.right; ++x) {
      const int64_t sx = from.left + static_cast<int64_t>(__int128{x - int64_t{to.left}} * sw / dw);
      if (sx < 0 || sx >= source.width) continue;
      const uint8_t* s = SourcePixel(source, static_cast<int32_t>(sx), static_cast<int32_t>(sy));
      std::copy_n(s, 3, d + 3 * static_cast<size_t>(x));
    }
  }
  return drawn;
}

void StretchAveraged(const BlitTarget& source, const BlitTarget& target) {
  if (source.bytes == nullptr || target.bytes == nullptr) return;
  const int64_t sw = source.width, sh = source.height;
  for (int32_t y = 0; y < target.height; ++y) {
    const int64_t y0 = y * sh / target.height;
    // Shrinking 10 rows to 4, target row 1 averages source rows 2 to 4. When enlarging, both
    // bounds can be equal, so at least one row is taken and the divisor is not zero.
    const int64_t y1 = std::max(y0 + 1, (y + 1) * sh / target.height);
    uint8_t* d = target.Row(y);
    for (int32_t x = 0; x < target.width; ++x) {
      const int64_t x0 = x * sw / target.width;
      const int64_t x1 = std::max(x0 + 1, (x + 1) * sw / target.width);
      uint64_t sum[3] = {0, 0, 0};
      for (int64_t sy = y0; sy < y1; ++sy) {
        const uint8_t* s = source.Row(static_cast<int32_t>(sy)) + 3 * x0;
        for (int64_t sx = x0; sx < x1; ++sx, s += 3) {
          sum[0] += s[0], sum[1] += s[1], sum[2] += s[2];
        }
      }
      const uint64_t n = static_cast<uint64_t>((y1 - y0) * (x1 - x0));
      for (int i = 0; i < 3; ++i) d[3 * x + i] = static_cast<uint8_t>(sum[i] / n);
    }
  }
}

}  // namespace tarv
