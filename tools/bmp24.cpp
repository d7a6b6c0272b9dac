/*
 * Checks the headers of a BMP held in memory and copies its pixels into a Surface whose rows run
 * from the bottom up, whatever their order in the file.
 */
#include "tools/bmp24.h"

#include <cstring>

namespace tarv::tools {
namespace {

constexpr size_t kHeadersSize = 54;
constexpr int32_t kMaxSide = 0xFFFF;

// Reads little-endian without a bounds check; ReadBmp24 tests for the full 54 header bytes first.
uint32_t U32At(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
         (uint32_t{b[at + 3]} << 24);
}
uint16_t U16At(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

std::optional<Surface> ReadBmp24(std::span<const uint8_t> file) {
  if (file.size() < kHeadersSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  uint32_t pixel_offset = U32At(file, 10);
  uint32_t info_size = U32At(file, 14);
  int32_t width = static_cast<int32_t>(U32At(file, 18));
  int32_t height = static_cast<int32_t>(U32At(file, 22));
  // Requires one plane, 24 bits per pixel and compression 0.
  if (info_size < 40 || U16At(file, 26) != 1 || U16At(file, 28) != 24 || U32At(file, 30) != 0) {
    return std::nullopt;
  }
  bool top_down = height < 0;
  if (top_down) height = -height;
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) return std::nullopt;

  Surface picture;
  picture.width = width;
  picture.height = height;
  picture.bitsPerPixel = 24;
  picture.stride = StrideFor(width, 24);
  uint64_t image_size = uint64_t(picture.stride) * uint64_t(height);
  // Subtracting after the first test keeps the comparison from wrapping when the offset is large.
  if (pixel_offset > file.size() || file.size() - pixel_offset < image_size) return std::nullopt;
  picture.imageSize = static_cast<uint32_t>(image_size);
  picture.pixels.assign(file.begin() + pixel_offset, file.begin() + pixel_offset + image_size);
  // A negative height marks rows stored from the top down. With three rows, row 0 of the result
  // comes from row 2 and row 1 stays in place.
  if (top_down) {
    std::vector<uint8_t> rows(picture.pixels.size());
    for (int32_t y = 0; y < height; ++y) {
      std::memcpy(&rows[size_t(y) * picture.stride],
                  &picture.pixels[size_t(height - 1 - y) * picture.stride], picture.stride);
    }
    picture.pixels.swap(rows);
  }
  return picture;
}

}  // namespace tarv::tools
