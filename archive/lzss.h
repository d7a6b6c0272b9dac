// The archives' LZSS coder: a 256-byte ring window whose positions 0..238
// are spaces at the start of every entry and whose positions 239..255 keep
// what the previous entry left; writing starts at 239. Tokens are a 1 bit
// and a literal byte, or a 0 bit, a window position (8 bits) and a count
// (4 bits) for 2 to 17 bytes copied from the window. There is no end marker.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "archive/archive_state.h"

namespace tarv {

inline constexpr int kLzssStartPosition = 239;

struct LzssResult {
  size_t produced = 0;    // bytes written to the output
  bool complete = false;  // the whole uncompressed length was produced
};

// The most bytes `stored_length` bytes of LZSS data can produce.
uint64_t LzssOutputLimit(uint64_t stored_length);

// Decodes one entry's stored bytes into `out` (replacing its content),
// producing at most `uncompressed_length` bytes. Decoding ends where the
// input does, also in the middle of a token. `window` carries from entry to
// entry.
LzssResult DecodeLzss(std::span<const uint8_t> stored, uint32_t uncompressed_length,
                      LzssWindow& window, std::vector<uint8_t>& out);

// Codes `data` so that DecodeLzss restores it whatever the window tail
// holds: copies refer only to the spaces and to bytes of this entry.
std::vector<uint8_t> EncodeLzss(std::span<const uint8_t> data);

}  // namespace tarv
