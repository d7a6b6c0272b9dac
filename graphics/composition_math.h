// Exact arithmetic forms of the engine's blend products, usable in vector
// loops: every product of two colour bytes is floor(a * b / 255), truncated
// separately, exactly as the 256 x 256 multiplication table gives it.
#pragma once

#include <cstdint>

namespace tarv {

// floor(x / 255) for 0 <= x <= 65535 (every product of two bytes).
inline uint32_t ExactDiv255(uint32_t x) {
  return (x + 1 + (x >> 8)) >> 8;
}
// floor(a * b / 255) for bytes a and b.
inline uint8_t ExactMul255(uint32_t a, uint32_t b) {
  return static_cast<uint8_t>(ExactDiv255(a * b));
}

}  // namespace tarv
