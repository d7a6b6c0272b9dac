// Low-level readers over the script text at the current position.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

inline constexpr int32_t kMaxTokenBytes = 255;

// A token read from the script: lower case ASCII letters, "_" and digits
// (not first), at most 254 bytes.
struct Token {
  char bytes[256];
  int32_t length = 0;
  std::string_view View() const { return std::string_view(bytes, static_cast<size_t>(length)); }
  bool Empty() const { return length == 0; }
};

inline const char* ScriptAt(const EngineState& state) {
  return state.script.buffer.text.data() + state.script.position;
}
inline unsigned char PeekByte(const EngineState& state) {
  return static_cast<unsigned char>(state.script.buffer.text[state.script.position]);
}
inline unsigned char PeekByte(const EngineState& state, int32_t ahead) {
  return static_cast<unsigned char>(state.script.buffer.text[state.script.position + ahead]);
}
inline bool IsBlank(unsigned char c) {
  return c == ' ' || c == '\t';
}
inline unsigned char AsciiLower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Skips spaces and tabs at the position.
inline void SkipBlanks(EngineState& state) {
  const char* text = state.script.buffer.text.data();
  int32_t p = state.script.position;
  while (text[p] == ' ' || text[p] == '\t') ++p;
  state.script.position = p;
}

// Skips blanks, reads a token (lower-cased) and skips the blanks after it.
// A token of 255 bytes or more is reported as a script error.
void ReadToken(EngineState& state, Token& out);

}  // namespace tarv
