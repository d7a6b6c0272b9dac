// Conversion between the engine's Shift-JIS (code page 932) bytes and UTF-8,
// used where text leaves or enters the process.
#pragma once

#include <string>
#include <string_view>

namespace tarv::shell {

// CP932 to UTF-8. Bytes that do not form a valid character become U+FFFD;
// byte 0x5C stays a backslash.
std::string Cp932ToUtf8(std::string_view sjis);
// UTF-8 to CP932; false (and a partial result) when a character has no CP932 form.
bool Utf8ToCp932(std::string_view utf8, std::string& out);
// The CP932 form of one of the engine's own texts, written in UTF-8 in the
// source. Characters without a CP932 form become "?".
std::string Sjis(std::string_view utf8);

// True for the first byte of a two-byte Shift-JIS character.
inline bool IsSjisLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

}  // namespace tarv::shell
