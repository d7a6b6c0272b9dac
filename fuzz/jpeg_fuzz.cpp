// JPEG files of any bytes through the picture loader's JPEG entry point:
// refused, or a surface whose pixels match its size.
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/jpeg_decoder.h"

namespace {

// The pixel count of the first frame header (SOFn); large pictures cost a
// big allocation on every run and are passed over (their limits have unit
// tests).
uint64_t JpegDeclaredPixels(const uint8_t* data, size_t size) {
  for (size_t i = 0; i + 8 < size; ++i) {
    if (data[i] != 0xFF) continue;
    const uint8_t m = data[i + 1];
    if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      const uint32_t height = (uint32_t{data[i + 5]} << 8) | data[i + 6];
      const uint32_t width = (uint32_t{data[i + 7]} << 8) | data[i + 8];
      return uint64_t{width} * height;
    }
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (JpegDeclaredPixels(data, size) > (uint64_t{1} << 20)) return 0;
  static tarv::Surface picture;
  if (tarv::DecodeJpeg(std::span(data, size), picture) == tarv::CodecResult::Ok) {
    if (picture.width < 1 || picture.height < 1 ||
        picture.pixels.size() != static_cast<size_t>(picture.stride) * picture.height) {
      __builtin_trap();
    }
  }
  return 0;
}
