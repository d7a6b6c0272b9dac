/*
 * Walks the chunks of a RIFF WAVE held in memory, decides whether it can go on to decoding, and
 * rewrites in place any size that reaches past the end of the buffer. The walk starts at byte 12
 * and ends at the first data chunk, so a format chunk counts only when it comes earlier. Bytes
 * without both marks come back as NotRiff, unchanged.
 */
#include "sound/riff_check.h"

#include <cstring>

namespace tarv::sound {
namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

bool SaneFormat(const uint8_t* body, uint32_t size) {
  if (size < 16) return false;
  uint16_t channels = Le16(body + 2);
  uint32_t rate = Le32(body + 4);
  uint16_t block = Le16(body + 12);
  return channels >= 1 && channels <= 8 && rate >= 1000 && rate <= 384000 && block != 0;
}

}  // namespace

RiffCheck CheckRiffWave(std::vector<uint8_t>& bytes) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return RiffCheck::NotRiff;
  }
  const size_t total = bytes.size();
  if (Le32(&bytes[4]) > total - 8) PutLe32(&bytes[4], static_cast<uint32_t>(total - 8));
  bool format = false;
  size_t at = 12;
  while (at + 8 <= total) {
    uint8_t* header = &bytes[at];
    size_t body = at + 8;
    uint64_t size = Le32(header + 4);
    // The loop condition keeps body <= total, so the subtraction can't wrap. With total 100 and
    // body 44, a claimed 4096 becomes 56.
    if (size > total - body) {
      size = total - body;
      PutLe32(header + 4, static_cast<uint32_t>(size));
    }
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (!SaneFormat(&bytes[body], static_cast<uint32_t>(size))) return RiffCheck::Broken;
      format = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      return format ? RiffCheck::Sound : RiffCheck::Broken;
    }
    // Chunks are padded to even length: body 20 with size 5 continues at 26.
    at = body + static_cast<size_t>(size) + (size & 1);
  }
  return RiffCheck::Broken;
}

}  // namespace tarv::sound
