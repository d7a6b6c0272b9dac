/*
 * Builds new 24-bit pictures from existing ones by copying rows of three-byte pixels.
 * AlphaFromPair works out a colour picture and a mask, trims both by the mask and sets them side
 * by side; CutSheet and JoinSideBySide only move pixels. Inputs of another depth are refused
 * first, because the copying assumes three bytes per pixel. The sources are never changed, and a
 * refused input or failed allocation gives an empty result.
 */
#include "graphics/picture_sheets.h"

#include <algorithm>
#include <cstring>

namespace tarv {
namespace {

// One byte per pixel is enough, as the mask holds the same value in all three.
bool ColumnAllTransparent(const Surface& mask, int32_t x, int32_t top) {
  for (int32_t y = top; y < mask.height; ++y) {
    if (mask.Row(y)[3 * x] != 255) return false;
  }
  return true;
}

bool RowAllTransparent(const Surface& mask, int32_t y, int32_t left, int32_t right) {
  const uint8_t* row = mask.Row(y);
  for (int32_t x = left; x < right; ++x) {
    if (row[3 * x] != 255) return false;
  }
  return true;
}

// Copies the w x h block at (sx, sy) of `from` to (dx, dy) of `to` (rows
// counted from the top).
void CopyBlock(const Surface& from, int32_t sx, int32_t sy, Surface& to, int32_t dx, int32_t dy,
               int32_t w, int32_t h) {
  // Nothing is checked here: the block must lie inside both surfaces, and they must not share
  // memory, as memcpy forbids overlap.
  for (int32_t y = 0; y < h; ++y) {
    std::memcpy(to.Row(dy + y) + 3 * static_cast<size_t>(dx),
                from.Row(sy + y) + 3 * static_cast<size_t>(sx), 3 * static_cast<size_t>(w));
  }
}

}  // namespace

Surface AlphaFromPair(const Surface& on_black, const Surface& on_white, bool trim) {
  const int32_t w = std::min(on_black.width, on_white.width);
  const int32_t h = std::min(on_black.height, on_white.height);
  Surface colour, mask;
  if (on_black.bitsPerPixel != 24 || on_white.bitsPerPixel != 24 ||
      CreateSurface(colour, w, h) != SurfaceResult::Ok ||
      CreateSurface(mask, w, h) != SurfaceResult::Ok) {
    return Surface{};
  }
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* b = on_black.Row(y);
    const uint8_t* wh = on_white.Row(y);
    uint8_t* c = colour.Row(y);
    uint8_t* m = mask.Row(y);
    for (int32_t x = 0; x < 3 * w; x += 3) {
      std::copy_n(b + x, 3, c + x);
      uint8_t value = 0;
      if (!std::equal(b + x, b + x + 3, wh + x)) {
        // Half-transparent red may be (0, 0, 128) on black and (127, 127, 255) on white: (509 -
        // 128) / 3 gives mask 127. A pixel darker on white gives a negative difference, which is
        // limited to 0.
        const int32_t difference = (wh[x] + wh[x + 1] + wh[x + 2]) - (b[x] + b[x + 1] + b[x + 2]);
        value = static_cast<uint8_t>(std::clamp(difference / 3, 0, 255));
      }
      m[x] = m[x + 1] = m[x + 2] = value;
    }
  }
  int32_t left = 0, right = w, top = 0;
  // Columns go in pairs to keep the picture centred, and at least one or two remain: a width of 6
  // can shrink to 4 and then 2, a width of 5 to 3 and then 1. Rows are tested afterwards, over the
  // kept columns only, and at least one stays.
  if (trim) {
    while (right - left > 2 && ColumnAllTransparent(mask, left, 0) &&
           ColumnAllTransparent(mask, right - 1, 0)) {
      ++left;
      --right;
    }
    while (h - top > 1 && RowAllTransparent(mask, top, left, right)) ++top;
  }
  Surface out;
  // With left 1 and right 5, four columns are kept: the output is 8 wide and its mask starts at
  // column 4.
  const int32_t kept = right - left;
  if (CreateSurface(out, 2 * kept, h - top) != SurfaceResult::Ok) return Surface{};
  CopyBlock(colour, left, top, out, 0, 0, kept, h - top);
  CopyBlock(mask, left, top, out, kept, 0, kept, h - top);
  return out;
}

std::vector<Surface> CutSheet(const Surface& sheet, int32_t columns, int32_t rows) {
  std::vector<Surface> pieces;
  if (columns < 1 || rows < 1 || sheet.bitsPerPixel != 24) return pieces;
  // Remainders are dropped: a width of 100 in 3 columns gives pieces of 33 and leaves the last
  // pixel column out.
  const int32_t pw = sheet.width / columns, ph = sheet.height / rows;
  if (pw < 1 || ph < 1) return pieces;
  for (int32_t c = 0; c < columns; ++c) {
    for (int32_t r = 0; r < rows; ++r) {
      Surface piece;
      // Pieces already cut are discarded too, so a caller never gets a list with gaps in its
      // numbering.
      if (CreateSurface(piece, pw, ph) != SurfaceResult::Ok) return {};
      CopyBlock(sheet, c * pw, r * ph, piece, 0, 0, pw, ph);
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

Surface JoinSideBySide(const Surface& left, const Surface& right) {
  Surface out;
  if (left.bitsPerPixel != 24 || right.bitsPerPixel != 24 ||
      CreateSurface(out, left.width + right.width, right.height) != SurfaceResult::Ok) {
    return Surface{};
  }
  // Rows counted from the bottom, as they lie in the files.
  const int32_t shared = std::min(left.height, right.height);
  // k is the distance from the bottom. With left 2 high and right 3 high, k = 2 is the top output
  // row and gets no left pixels. A left of height 5 would lose its upper two rows.
  for (int32_t k = 0; k < right.height; ++k) {
    uint8_t* d = out.Row(out.height - 1 - k);
    if (k < shared)
      std::memcpy(d, left.Row(left.height - 1 - k), 3 * static_cast<size_t>(left.width));
    std::memcpy(d + 3 * static_cast<size_t>(left.width), right.Row(right.height - 1 - k),
                3 * static_cast<size_t>(right.width));
  }
  return out;
}

}  // namespace tarv
