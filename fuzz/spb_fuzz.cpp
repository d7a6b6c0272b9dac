// SPB pictures: decoding any bytes, and re-coding what decodes (pictures
// up to 4096 pixels: the round trip of a larger one costs much and finds
// what a small one finds).
#include <cstdint>
#include <cstdlib>

#include "archive/spb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarv::Surface picture;
  tarv::SpbResult result = tarv::DecodeSpb({data, size}, picture);
  if (!result.ok) {
    if (!picture.pixels.empty()) std::abort();
    return 0;
  }
  if (uint64_t{static_cast<uint32_t>(picture.width)} * static_cast<uint32_t>(picture.height) >
      4096) {
    return 0;
  }
  std::optional<std::vector<uint8_t>> coded = tarv::EncodeSpb(picture);
  if (!coded) std::abort();
  tarv::Surface again;
  if (!tarv::DecodeSpb(*coded, again).ok || again.pixels != picture.pixels) std::abort();
  return 0;
}
