// Sound files: the RIFF check (sizes mended in place must stay inside the
// file) and decoding whatever it lets through, as the effect channels do.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "sound/decoder.h"
#include "sound/riff_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  tarv::sound::RiffCheck check = tarv::sound::CheckRiffWave(bytes);
  if (check == tarv::sound::RiffCheck::Sound) {
    uint32_t riff = 0;
    std::memcpy(&riff, &bytes[4], 4);
    if (riff > bytes.size() - 8) std::abort();
  }
  if (check == tarv::sound::RiffCheck::Broken || size > 1 << 16) return 0;
  std::string reason;
  auto clip = tarv::sound::DecodeClip(
      std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), reason);
  if (clip && clip->samples.size() % 2 != 0) std::abort();
  return 0;
}
