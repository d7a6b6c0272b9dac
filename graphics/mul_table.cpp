/*
 * Precomputes the 256 by 256 byte products by integer division, so 128 and 128 give 64, and shares
 * one constant table.
 */
#include "graphics/mul_table.h"

namespace tarv {
namespace {

constexpr MulTable BuildMulTable() {
  MulTable table;
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t b = 0; b < 256; ++b) table.at[a][b] = static_cast<uint8_t>(a * b / 255);
  }
  return table;
}

constexpr MulTable kMulTable = BuildMulTable();

}  // namespace

const MulTable& GetMulTable() {
  return kMulTable;
}

}  // namespace tarv
