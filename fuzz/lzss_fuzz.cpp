// LZSS: decoding any bytes (the window carries from input to input, as
// from entry to entry), and the encoder's round trip over the first bytes
// (the encoder's search is the costly part of a run and gains nothing from
// long inputs).
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "archive/lzss.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tarv::LzssWindow window;
  if (size < 4) return 0;
  uint32_t length =
      (uint32_t{data[0]} << 24) | (uint32_t{data[1]} << 16) | (uint32_t{data[2]} << 8) | data[3];
  std::span<const uint8_t> stored(data + 4, size - 4);
  static std::vector<uint8_t> out;
  tarv::LzssResult result = tarv::DecodeLzss(stored, length, window, out);
  if (out.size() != result.produced || out.size() > length) std::abort();

  std::span<const uint8_t> plain = stored.first(std::min<size_t>(stored.size(), 300));
  std::vector<uint8_t> coded = tarv::EncodeLzss(plain);
  tarv::DecodeLzss(coded, static_cast<uint32_t>(plain.size()), window, out);
  if (!std::equal(out.begin(), out.end(), plain.begin(), plain.end())) std::abort();
  return 0;
}
