// 32-bit two's-complement arithmetic, as the script language defines it,
// and the clamps that keep geometry computed from script values in range.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarv {

inline int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrappingSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrappingMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// A 64-bit intermediate brought back into the 32-bit range by clamping.
inline int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// a + b clamped to the 32-bit range: the far edge of an area.
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  return ClampToInt32(int64_t{a} + b);
}

}  // namespace tarv
