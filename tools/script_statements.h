// The statements of a script as the statement reader would meet them, found
// without running anything: labels, commands with their argument text, and
// text lines. The checker works on this list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarv::check {

struct ScriptStatement {
  enum class Kind : uint8_t { Label, Command, Text };
  Kind kind = Kind::Text;
  int32_t offset = 0;      // where the statement starts in the script
  std::string name;        // the label or command name, lower case
  int32_t argsOffset = 0;  // commands: where the argument text starts
  std::string_view args;   // commands: up to the ":" or line end, quotes respected
};

// Splits the script text (Shift-JIS) into statements: a label is the first
// non-blank of a line, ";" comments to the line end, ":" separates
// statements, a letter or "_" starts a command, anything else is a text line.
std::vector<ScriptStatement> SplitStatements(std::string_view text);

// The top-level comma-separated pieces of an argument text, blanks trimmed.
std::vector<std::string_view> SplitArguments(std::string_view args);

// The text inside the quotes when the piece is one string literal ("..."),
// else false.
bool LiteralString(std::string_view piece, std::string& out);

// True for a Shift-JIS lead byte.
inline bool IsLead(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
inline bool IsTokenStart(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
inline bool IsTokenByte(unsigned char c) {
  return IsTokenStart(c) || (c >= '0' && c <= '9');
}
// The token (lower-cased) starting at `at`; `at` moves behind it.
std::string ReadWord(std::string_view text, size_t& at);

}  // namespace tarv::check
