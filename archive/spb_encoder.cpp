// SPB coding: per group of four pixels the smallest bit count that holds
// every step of the group exactly.
#include <algorithm>

#include "archive/bit_reader.h"
#include "archive/spb.h"

namespace tarv {
namespace {

// The smallest n whose codes reach the step from `from` to `to`: n bits give
// the steps -(2^(n-1) - 1) .. +2^(n-1); 8 bits give the value itself.
int BitsForStep(uint8_t from, uint8_t to) {
  int step = static_cast<int8_t>(static_cast<uint8_t>(to - from));
  if (step == 0) return 0;
  for (int n = 1; n <= 7; ++n) {
    int up = 1 << (n - 1);
    if (step <= up && step >= -(up - 1)) return n;
  }
  return 8;
}

void WriteStep(BitWriter& bits, int n, uint8_t from, uint8_t to) {
  if (n == 0) return;
  if (n == 8) {
    bits.Write(8, to);
    return;
  }
  int step = static_cast<int8_t>(static_cast<uint8_t>(to - from));
  bits.Write(n, static_cast<uint32_t>(step > 0 ? 2 * step - 1 : -2 * step));
}

void WriteGroupCode(BitWriter& bits, int n) {
  if (n == 0) {
    bits.Write(3, 0);
  } else if (n <= 2) {
    bits.Write(3, 7);
    bits.Write(1, static_cast<uint32_t>(n - 1));
  } else {
    bits.Write(3, static_cast<uint32_t>(n - 2));
  }
}

// One plane's values in the decoder's serpentine order.
std::vector<uint8_t> PlaneInScanOrder(const Surface& picture, int plane) {
  std::vector<uint8_t> values;
  values.reserve(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint8_t* row = picture.Row(y);
    for (int32_t i = 0; i < picture.width; ++i) {
      int32_t x = (y % 2 == 0) ? i : picture.width - 1 - i;
      values.push_back(row[x * 3 + plane]);
    }
  }
  return values;
}

void EncodePlane(BitWriter& bits, const std::vector<uint8_t>& values) {
  uint8_t value = values[0];
  bits.Write(8, value);
  for (size_t at = 1; at < values.size(); at += 4) {
    // Pixels past the end repeat the last value, which costs no step.
    uint8_t group[4];
    for (size_t i = 0; i < 4; ++i) group[i] = values[std::min(at + i, values.size() - 1)];
    int n = 0;
    uint8_t from = value;
    for (uint8_t to : group) {
      n = std::max(n, BitsForStep(from, to));
      from = to;
    }
    WriteGroupCode(bits, n);
    for (uint8_t to : group) {
      WriteStep(bits, n, value, to);
      value = to;
    }
  }
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodeSpb(const Surface& picture) {
  if (picture.bitsPerPixel != 24 || picture.width < 1 || picture.width > 0xFFFF ||
      picture.height < 1 || picture.height > 0xFFFF) {
    return std::nullopt;
  }
  if (picture.pixels.size() <
      static_cast<size_t>(picture.stride) * static_cast<size_t>(picture.height)) {
    return std::nullopt;
  }
  BitWriter bits;
  bits.Write(16, static_cast<uint32_t>(picture.width));
  bits.Write(16, static_cast<uint32_t>(picture.height));
  for (int plane = 0; plane < 3; ++plane) EncodePlane(bits, PlaneInScanOrder(picture, plane));
  return bits.Take();
}

}  // namespace tarv
