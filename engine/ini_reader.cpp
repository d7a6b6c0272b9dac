/*
 * Looks one entry up in INI text in a single forward pass, without building a table. ReadIniValue
 * cuts and trims each line, tracks whether the wanted section is open, and returns at the first
 * name that matches. The helpers pass views into the caller's bytes along, and Limited makes the
 * copy that is returned. Comparing, searching and cutting take a two-byte character as one unit,
 * because its second byte can equal ']' or a letter.
 */
#include "engine/ini_reader.h"

#include "shell/platform/encoding.h"

namespace tarv {
namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Case-insensitive for ASCII letters; the second byte of a two-byte
// character is compared exactly (it may look like a letter).
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (shell::IsSjisLeadByte(x)) {
      // A lead byte with nothing after it makes the names unequal, even when both end in that same
      // byte.
      if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Position of the first `c` that is not the second byte of a two-byte character.
size_t FindByte(std::string_view s, char c) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == c) return i;
    if (shell::IsSjisLeadByte(static_cast<unsigned char>(s[i]))) ++i;
  }
  return std::string_view::npos;
}

std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

std::string Limited(std::string_view value) {
  size_t end = 0;
  while (end < value.size()) {
    size_t width = shell::IsSjisLeadByte(static_cast<unsigned char>(value[end])) ? 2 : 1;
    // Stops before a character that would cross the limit: after 254 single bytes a two-byte
    // character would make 256, so the result has 254 bytes.
    if (end + width > kMaxIniValueBytes) break;
    end += width;
  }
  // A lone lead byte at the end counts as two and carries `end` one past the text.
  if (end > value.size()) end = value.size();
  return std::string(value.substr(0, end));
}

}  // namespace

std::string ReadIniValue(std::string_view file_bytes, std::string_view section,
                         std::string_view key) {
  if (file_bytes.substr(0, 3) == "\xEF\xBB\xBF") file_bytes.remove_prefix(3);
  bool in_section = false;
  size_t pos = 0;
  // Without a final line feed `end` is the size and `pos` becomes one more, which ends the loop
  // after the last line.
  while (pos <= file_bytes.size()) {
    size_t end = file_bytes.find('\n', pos);
    if (end == std::string_view::npos) end = file_bytes.size();
    std::string_view line = Trim(file_bytes.substr(pos, end - pos));
    pos = end + 1;
    if (line.empty() || line.front() == ';') continue;
    if (line.front() == '[') {
      // Only the first section of that name is searched.
      if (in_section) return std::string();
      std::string_view name = line.substr(1);
      size_t close = FindByte(name, ']');
      if (close != std::string_view::npos) name = name.substr(0, close);
      in_section = SameName(Trim(name), section);
      continue;
    }
    if (!in_section) continue;
    size_t equals = FindByte(line, '=');
    // With no '=' the count is npos and the whole line is taken as the name.
    std::string_view name = Trim(line.substr(0, equals));
    if (!SameName(name, key)) continue;
    // Must come before the next line: npos + 1 wraps to 0, and the whole line would become the
    // value.
    if (equals == std::string_view::npos) return std::string();
    // Blanks go before the quotes do, so blanks inside quotes survive, and the quotes do not count
    // towards the limit.
    return Limited(Unquote(Trim(line.substr(equals + 1))));
  }
  return std::string();
}

}  // namespace tarv
