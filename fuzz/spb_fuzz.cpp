// SPB pictures: decoding any bytes, and re-coding what decodes.
#include <cstdint>
#include <cstdlib>

#include "archive/spb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tarv::Surface picture;
  tarv::SpbResult result = tarv::DecodeSpb({data, size}, picture);
  if (!result.ok) {
    if (!picture.pixels.empty()) std::abort();
    return 0;
  }
  std::optional<std::vector<uint8_t>> coded = tarv::EncodeSpb(picture);
  if (!coded) std::abort();
  tarv::Surface again;
  if (!tarv::DecodeSpb(*coded, again).ok || again.pixels != picture.pixels) std::abort();
  return 0;
}
