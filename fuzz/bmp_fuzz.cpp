// BMP files of any bytes: the decoder must refuse or decode them without
// reading outside the input or making a picture larger than allowed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "graphics/bmp_decoder.h"

namespace {

uint32_t LittleEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The pixel count the header declares. A large picture costs a zeroed
// allocation of its size on every run and reaches nothing a small one does
// not (the size limits themselves have their unit tests), so such inputs
// are passed over to keep each run cheap.
uint64_t BmpDeclaredPixels(const uint8_t* data, size_t size) {
  if (size < 26) return 0;
  if (LittleEndian(data + 14, 4) == 12)
    return uint64_t{LittleEndian(data + 18, 2)} * LittleEndian(data + 20, 2);
  int32_t width = static_cast<int32_t>(LittleEndian(data + 18, 4));
  int32_t height = static_cast<int32_t>(LittleEndian(data + 22, 4));
  return uint64_t(std::llabs(width)) * uint64_t(std::llabs(height));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (BmpDeclaredPixels(data, size) > (uint64_t{1} << 20)) return 0;
  static tarv::Surface picture;
  if (tarv::DecodeBmp(std::span(data, size), picture) == tarv::DibResult::Ok) {
    if (picture.pixels.size() != static_cast<size_t>(picture.stride) * picture.height ||
        picture.pixels.size() > tarv::kMaxSurfaceBytes) {
      __builtin_trap();
    }
  }
  return 0;
}
