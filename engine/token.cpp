#include "engine/token.h"

#include "engine/script_error.h"

namespace tarv {

void ReadToken(EngineState& state, Token& out) {
  SkipBlanks(state);
  const char* text = state.script.buffer.text.data();
  int32_t p = state.script.position;
  int32_t n = 0;
  for (;;) {
    unsigned char c = AsciiLower(static_cast<unsigned char>(text[p]));
    bool ok = (c >= 'a' && c <= 'z') || c == '_' || (n > 0 && c >= '0' && c <= '9');
    if (!ok) break;
    if (n >= kMaxTokenBytes) {
      // Collect the rest of the over-long token for the message.
      std::string whole(out.bytes, static_cast<size_t>(n));
      while (true) {
        unsigned char d = AsciiLower(static_cast<unsigned char>(text[p]));
        if (!((d >= 'a' && d <= 'z') || d == '_' || (d >= '0' && d <= '9'))) break;
        whole.push_back(static_cast<char>(d));
        ++p;
      }
      state.script.position = p;
      ScriptError(state, "命令エラー", "長すぎるトークンです:%s", whole);
    }
    out.bytes[n++] = static_cast<char>(c);
    ++p;
  }
  out.bytes[n] = 0;
  out.length = n;
  state.script.position = p;
  SkipBlanks(state);
}

}  // namespace tarv
