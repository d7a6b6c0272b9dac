/*
 * Cuts script text into labels, commands and text lines in one forward pass, then cuts argument
 * text into pieces on request. The main loop looks at the byte under its position, and each branch
 * moves that position on, so the pass ends at the end of the text or at a zero byte. Argument
 * texts and pieces are views into the caller's script, which must outlive them; names are
 * lower-cased copies. Quotes and two-byte characters are tracked alike when finding the end of
 * arguments and when splitting them.
 */
#include "tools/script_statements.h"

namespace tarv::check {
namespace {

bool IsBlankByte(char c) {
  return c == ' ' || c == '\t';
}

// The end of a command's arguments: the first ":" or line feed outside
// quotes (a line feed always ends them).
size_t ArgumentsEnd(std::string_view text, size_t at) {
  bool quoted = false;
  while (at < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    // Tested before the quote state, so a string left open cannot run into the next line.
    if (c == '\n' || c == 0) return at;
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ':') {
      // In bg "a:b",1:wait 5 the first ":" is quoted and the second ends the arguments, leaving
      // "a:b",1 for bg.
      return at;
    } else if (IsLead(c) && at + 1 < text.size() && text[at + 1] != '\n') {
      // The second byte goes with its lead byte, but a line feed is left for the loop to see.
      ++at;
    }
    ++at;
  }
  return at;
}

// Stops on the line feed, not behind it, so that SplitStatements still meets it and marks the next
// line's start.
size_t LineEnd(std::string_view text, size_t at) {
  size_t end = text.find('\n', at);
  return end == std::string_view::npos ? text.size() : end;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlankByte(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlankByte(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string ReadWord(std::string_view text, size_t& at) {
  std::string word;
  // When no token starts here the result is empty and the position stays put, so a lone "*" gives
  // a label with an empty name.
  if (at >= text.size() || !IsTokenStart(static_cast<unsigned char>(text[at]))) return word;
  while (at < text.size() && IsTokenByte(static_cast<unsigned char>(text[at]))) {
    char c = text[at++];
    word.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  }
  return word;
}

std::vector<ScriptStatement> SplitStatements(std::string_view text) {
  std::vector<ScriptStatement> out;
  size_t at = 0;
  // Blanks leave this flag set, so an indented "*" still defines a label; a ":" or "~" clears it.
  bool line_start = true;
  while (at < text.size() && text[at] != 0) {
    char c = text[at];
    if (IsBlankByte(c)) {
      ++at;
      continue;
    }
    if (c == '\n') {
      ++at;
      line_start = true;
      continue;
    }
    if (c == ':' || c == '~') {
      ++at;
      line_start = false;
      continue;
    }
    if (c == ';') {
      at = LineEnd(text, at);
      continue;
    }
    ScriptStatement s;
    s.offset = static_cast<int32_t>(at);
    if (c == '*') {
      // A label is defined only as the first non-blank of a line; elsewhere
      // the reader passes it the same way.
      ++at;
      s.kind = ScriptStatement::Kind::Label;
      s.name = ReadWord(text, at);
      if (line_start) out.push_back(std::move(s));
      line_start = false;
      continue;
    }
    line_start = false;
    if (IsTokenStart(static_cast<unsigned char>(c))) {
      s.kind = ScriptStatement::Kind::Command;
      s.name = ReadWord(text, at);
      while (at < text.size() && IsBlankByte(text[at])) ++at;
      size_t end = ArgumentsEnd(text, at);
      s.argsOffset = static_cast<int32_t>(at);
      s.args = text.substr(at, end - at);
      at = end;
    } else {
      s.kind = ScriptStatement::Kind::Text;
      // Text takes the whole rest of the line, so a ":" inside it separates nothing.
      at = LineEnd(text, at);
    }
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<std::string_view> SplitArguments(std::string_view args) {
  std::vector<std::string_view> pieces;
  // Blank text means no arguments at all, while a,,b gives three pieces with an empty middle one,
  // so later indexes keep their places.
  if (Trim(args).empty()) return pieces;
  bool quoted = false;
  size_t start = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(args[i]);
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      pieces.push_back(Trim(args.substr(start, i - start)));
      start = i + 1;
    } else if (IsLead(c) && i + 1 < args.size()) {
      ++i;
    }
  }
  pieces.push_back(Trim(args.substr(start)));
  return pieces;
}

bool LiteralString(std::string_view piece, std::string& out) {
  // The size test rejects a lone quote, which would otherwise count as both the opening and the
  // closing one.
  if (piece.size() < 2 || piece.front() != '"' || piece.back() != '"') return false;
  std::string_view inside = piece.substr(1, piece.size() - 2);
  // A quote inside means more than one string ("a"+"b").
  for (size_t i = 0; i < inside.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(inside[i]);
    if (c == '"') return false;
    if (IsLead(c)) ++i;
  }
  // Written only on success; a false result leaves the caller's string as it was.
  out.assign(inside);
  return true;
}

}  // namespace tarv::check
