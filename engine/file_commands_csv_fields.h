// Reading fields of a CSV file held in memory, and the byte scrambling of
// the "rc" and "wc" modes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarv {

inline constexpr size_t kMaxCsvFieldBytes = 511;

// Reads one field from `pos`: bytes up to a "," or a line feed (consumed) or
// the end of the data (which sets `reached_end`). Carriage returns are
// dropped and a two-byte character is taken whole. At most 511 bytes are
// kept; the rest of a longer field is skipped.
std::string ReadCsvTextField(std::string_view data, size_t& pos, bool& reached_end);
// The same field with tabs, carriage returns and spaces dropped, read as the
// decimal number it begins with (0 when empty).
int32_t ReadCsvNumberField(std::string_view data, size_t& pos, bool& reached_end);

// Scrambles or descrambles (the same operation) every byte in place.
void ScrambleCsvBytes(std::string& bytes);

}  // namespace tarv
