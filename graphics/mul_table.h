// MulTable: floor(a * b / 255) for every pair of bytes, the product through
// which every blend goes. Each product is truncated on its own; there is no
// rounding anywhere.
#pragma once

#include <array>
#include <cstdint>

namespace tarv {

// floor(a * b / 255) without a table, exact for all a, b in 0..255.
constexpr uint8_t MulDiv255(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 1;
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// The same in 16-bit arithmetic (a * b + 1 + its high byte stays below
// 65536), which vectorises well over rows of bytes.
inline uint8_t MulDiv255Narrow(uint16_t a, uint16_t b) {
  const uint16_t t = static_cast<uint16_t>(a * b + 1);
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

struct MulTable {
  std::array<std::array<uint8_t, 256>, 256> at{};
  uint8_t operator()(uint8_t a, uint8_t b) const { return at[a][b]; }
};

// The table, built once (at compile time).
const MulTable& GetMulTable();

}  // namespace tarv
