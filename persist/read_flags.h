// The read-flag bitmap: one bit per script byte, set when a statement
// starting there has been reached.
#pragma once

#include <cstdint>
#include <vector>

namespace tarv {

// True when the bit of `position` lies inside the bitmap and is set.
inline bool PositionRead(const std::vector<uint8_t>& flags, int32_t position) {
  uint32_t p = static_cast<uint32_t>(position);
  uint32_t byte = p / 8;
  return byte < flags.size() && (flags[byte] & (1u << (p % 8))) != 0;
}

// Sets the bit of `position` when it lies inside the bitmap.
inline void MarkPositionRead(std::vector<uint8_t>& flags, int32_t position) {
  uint32_t p = static_cast<uint32_t>(position);
  if (p / 8 < flags.size()) flags[p / 8] |= static_cast<uint8_t>(1u << (p % 8));
}

}  // namespace tarv
