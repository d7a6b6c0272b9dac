// GIF files of any bytes: the decoder must refuse or decode them without
// reading outside the input or making a picture larger than allowed.
#include <cstddef>
#include <cstdint>
#include <span>

#include "graphics/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarv::Surface picture;
  if (tarv::DecodeGif(std::span(data, size), picture) == tarv::CodecResult::Ok) {
    if (picture.bitsPerPixel != 24 ||
        picture.pixels.size() != static_cast<size_t>(picture.stride) * picture.height) {
      __builtin_trap();
    }
  }
  return 0;
}
