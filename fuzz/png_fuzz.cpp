// PNG files of any bytes through the picture loader's PNG entry point, with
// and without the alpha mask layout: refused, or a surface whose pixels
// match its size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/png_decoder.h"

namespace {

// The pixel count IHDR declares; large pictures cost a big allocation on
// every run and are passed over (their limits have unit tests).
uint64_t PngDeclaredPixels(const uint8_t* data, size_t size) {
  if (size < 24) return 0;
  auto be = [&](size_t at) {
    return (uint32_t{data[at]} << 24) | (uint32_t{data[at + 1]} << 16) |
           (uint32_t{data[at + 2]} << 8) | data[at + 3];
  };
  return uint64_t{be(16)} * be(20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || PngDeclaredPixels(data, size) > (uint64_t{1} << 20)) return 0;
  // The last byte chooses the layout: mask or not, and 1 to 4 cells.
  const bool alpha_to_mask = data[size - 1] & 1;
  const int32_t cells = 1 + ((data[size - 1] >> 1) & 3);
  static tarv::Surface picture;
  if (tarv::DecodePng(std::span(data, size), picture, alpha_to_mask, cells) ==
      tarv::CodecResult::Ok) {
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != static_cast<size_t>(picture.stride) * picture.height) {
      __builtin_trap();
    }
  }
  return 0;
}
