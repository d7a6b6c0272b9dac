#include "archive/lzss.h"

#include <algorithm>

#include "archive/bit_reader.h"

namespace tarv {

uint64_t LzssOutputLimit(uint64_t stored_length) {
  // The densest token is a copy: 13 bits for 17 bytes; the bits left over
  // can still hold one literal (9 bits).
  uint64_t bits = stored_length * 8;
  return bits / 13 * 17 + (bits % 13 >= 9 ? 1 : 0);
}

LzssResult DecodeLzss(std::span<const uint8_t> stored, uint32_t uncompressed_length,
                      LzssWindow& window, std::vector<uint8_t>& out) {
  out.clear();
  const size_t limit =
      static_cast<size_t>(std::min<uint64_t>(uncompressed_length, LzssOutputLimit(stored.size())));
  out.resize(limit);
  uint8_t* const output = out.data();
  size_t produced = 0;

  uint8_t* const ring = window.bytes.data();
  std::fill(ring, ring + kLzssStartPosition, uint8_t{0x20});
  uint8_t write = kLzssStartPosition;  // wraps modulo 256 by itself

  BitReader bits(stored);
  uint32_t flag = 0, token = 0;
  while (bits.Read(1, flag)) {
    if (flag) {
      if (!bits.Read(8, token)) break;
      uint8_t byte = static_cast<uint8_t>(token);
      if (produced < limit) output[produced++] = byte;
      ring[write++] = byte;
      continue;
    }
    if (!bits.Read(12, token)) break;
    uint8_t from = static_cast<uint8_t>(token >> 4);
    int count = static_cast<int>(token & 15) + 2;
    for (int k = 0; k < count; ++k) {
      // Read before write: a copy may run into the bytes it is producing.
      uint8_t byte = ring[from++];
      if (produced < limit) output[produced++] = byte;
      ring[write++] = byte;
    }
  }
  out.resize(produced);
  return {produced, produced == uncompressed_length};
}

}  // namespace tarv
