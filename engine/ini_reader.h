// Reads one entry of an INI file by the Windows profile rules.
#pragma once

#include <string>
#include <string_view>

namespace tarv {

inline constexpr size_t kMaxIniValueBytes = 255;

// The value of `key` in `section` of the INI text `file_bytes` (Shift-JIS):
// section and key names match without regard to ASCII case, the first
// matching section and key win, blanks around names and values are dropped,
// and one pair of matching quotes around the value is removed. The empty
// text when absent; at most 255 bytes, never ending inside a two-byte
// character.
std::string ReadIniValue(std::string_view file_bytes, std::string_view section,
                         std::string_view key);

}  // namespace tarv
