// Stand-in for the engine's multiplication table until the graphics one is
// in place: floor(a * b / 255) for bytes a and b.
#pragma once

#include <array>
#include <cstdint>

namespace tarv {

inline const std::array<std::array<uint8_t, 256>, 256>& TextMulTable() {
  static const auto table = [] {
    std::array<std::array<uint8_t, 256>, 256> t{};
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) t[a][b] = static_cast<uint8_t>(a * b / 255);
    return t;
  }();
  return table;
}

}  // namespace tarv
