#include "tools/bmp24.h"

#include <cstring>

namespace tarv::tools {
namespace {

constexpr size_t kHeadersSize = 54;
constexpr int32_t kMaxSide = 0xFFFF;

uint32_t U32At(std::span<const uint8_t> b, size_t at) {
  return uint32_t{b[at]} | (uint32_t{b[at + 1]} << 8) | (uint32_t{b[at + 2]} << 16) |
         (uint32_t{b[at + 3]} << 24);
}
uint16_t U16At(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

std::optional<Surface> ReadBmp24(std::span<const uint8_t> file) {
  if (file.size() < kHeadersSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  uint32_t pixel_offset = U32At(file, 10);
  uint32_t info_size = U32At(file, 14);
  int32_t width = static_cast<int32_t>(U32At(file, 18));
  int32_t height = static_cast<int32_t>(U32At(file, 22));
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
  if (pixel_offset > file.size() || file.size() - pixel_offset < image_size) return std::nullopt;
  picture.imageSize = static_cast<uint32_t>(image_size);
  picture.pixels.assign(file.begin() + pixel_offset, file.begin() + pixel_offset + image_size);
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

std::vector<uint8_t> WriteBmp24(const Surface& picture) {
  std::vector<uint8_t> out;
  uint32_t image_size = static_cast<uint32_t>(picture.stride) * picture.height;
  out.reserve(kHeadersSize + image_size);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, static_cast<uint32_t>(kHeadersSize) + image_size);
  PutU32(out, 0);
  PutU32(out, kHeadersSize);
  PutU32(out, 40);
  PutU32(out, static_cast<uint32_t>(picture.width));
  PutU32(out, static_cast<uint32_t>(picture.height));
  PutU16(out, 1);
  PutU16(out, 24);
  for (int i = 0; i < 6; ++i) PutU32(out, 0);  // compression, sizes, resolution, colours
  out.insert(out.end(), picture.pixels.begin(), picture.pixels.begin() + image_size);
  return out;
}

}  // namespace tarv::tools
