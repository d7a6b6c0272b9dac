// The SPB picture coder. Width and height (16 bits each), then the blue,
// green and red planes in turn. Each plane visits the pixels in serpentine
// order from the top-left (top row left to right, the next right to left, and
// so on): an 8-bit first value, then groups of four pixels sharing a bit
// count n given by a 3-bit code (0: n = 0; 1..6: n = code + 2; 7: one more
// bit b, n = b + 1). Per pixel: n = 0 keeps the value, n = 8 reads it
// whole, otherwise n bits m move it by +(m + 1) / 2 when m is odd and by
// -m / 2 when m is even, modulo 256. A group's pixels past the bottom row
// are read but not written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace tarv {

// Largest picture DecodeSpb makes (width x height); larger sizes are refused.
inline constexpr uint64_t kMaxSpbPixels = uint64_t{1} << 26;

struct SpbResult {
  bool ok = false;
  std::string reason;  // why decoding failed
};

// Decodes an SPB picture into `picture` as 24 bits per pixel (its pixel
// fields only; the drawing attributes are the caller's). Fails, leaving the
// pixels empty, when the size is zero or too large, or the bytes end before
// the last pixel is coded.
[[nodiscard]] SpbResult DecodeSpb(std::span<const uint8_t> bytes, Surface& picture);

// Codes a 24-bit picture of 1..65535 pixels each way; none for other pictures.
std::optional<std::vector<uint8_t>> EncodeSpb(const Surface& picture);

}  // namespace tarv
