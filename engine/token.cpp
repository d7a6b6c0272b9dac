#include "engine/token.h"

#include <array>

#include "engine/script_error.h"

namespace tarv {
namespace {

// Per byte: its lower-case form when it may stand in a token, else 0;
// digits are marked so that they are refused as the first byte.
constexpr uint8_t kDigitMark = 0x80;
constexpr std::array<uint8_t, 256> MakeTokenTable() {
  std::array<uint8_t, 256> table{};
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<uint8_t>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<uint8_t>(c + 32);
  table['_'] = '_';
  for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<uint8_t>(c | kDigitMark);
  return table;
}
constexpr std::array<uint8_t, 256> kTokenTable = MakeTokenTable();

[[noreturn, gnu::noinline, gnu::cold]] void TokenTooLong(EngineState& state, const Token& out,
                                                         int32_t p) {
  // Collect the rest of the over-long token for the message.
  const char* text = state.script.buffer.text.data();
  std::string whole(out.bytes, static_cast<size_t>(out.length));
  while (uint8_t t = kTokenTable[static_cast<unsigned char>(text[p])]) {
    whole.push_back(static_cast<char>(t & ~kDigitMark));
    ++p;
  }
  state.script.position = p;
  ScriptError(state, "命令エラー", "長すぎるトークンです:%s", whole);
}

}  // namespace

void ReadToken(EngineState& state, Token& out) {
  SkipBlanks(state);
  const char* text = state.script.buffer.text.data();
  int32_t p = state.script.position;
  int32_t n = 0;
  uint8_t t = kTokenTable[static_cast<unsigned char>(text[p])];
  if (t & kDigitMark) t = 0;  // a digit cannot begin a token
  while (t) {
    if (n == kMaxTokenBytes - 1) {  // this byte would make it 255 bytes long
      out.length = n;
      TokenTooLong(state, out, p);
    }
    out.bytes[n++] = static_cast<char>(t & ~kDigitMark);
    t = kTokenTable[static_cast<unsigned char>(text[++p])];
  }
  out.bytes[n] = 0;
  out.length = n;
  while (IsBlank(static_cast<unsigned char>(text[p]))) ++p;
  state.script.position = p;
}

}  // namespace tarv
