// String values and expressions, colours and the comma between arguments.
#include <string>

#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/values_nesting.h"
#include "engine/values_trace.h"
#include "persist/logs.h"
#include "shell/platform/encoding.h"

namespace tarv {
namespace {

// The limit is inclusive: a literal of 2046 bytes is accepted, and a 2047th byte before the
// closing quote is the error.
constexpr size_t kMaxLiteralBytes = 2046;

// A literal from the opening double quote to the closing one; there is no
// escape. Blanks after it are skipped.
void AppendLiteral(EngineState& state, std::string& out) {
  const char* text = state.script.buffer.text.data();
  int32_t start = state.script.position + 1;
  int32_t p = start;
  for (;;) {
    char c = text[p];
    // A plain byte scan is enough, because the double quote's code is never the second byte of a
    // Shift_JIS character.
    if (c == '"') break;
    // The zero byte ends the script text, so an unclosed literal on the last line stops here
    // instead of running past the buffer.
    if (c == '\n' || c == 0) {
      state.script.position = p;
      ScriptError(state, "構文エラー", "文字列中に改行が有ります。");
    }
    if (static_cast<size_t>(p - start) >= kMaxLiteralBytes) {
      state.script.position = p;
      // The text shown includes the one byte that was too many.
      ScriptError(state, "構文エラー", "文字列が長すぎます。:%s",
                  std::string_view(text + start, static_cast<size_t>(p - start + 1)));
    }
    ++p;
  }
  // Appends rather than assigns, which lets ReadStringExpression join several values into one
  // string.
  out.append(text + start, static_cast<size_t>(p - start));
  state.script.position = p + 1;
  SkipBlanks(state);
}

// Looks the token up by exact name and appends the first match. An empty or unknown name is an
// error, because this is the last form a string value can take.
void AppendStringAlias(EngineState& state, std::string& out) {
  Token name;
  ReadToken(state, name);
  const ValueState& v = state.values;
  if (!name.Empty()) {
    for (size_t i = 0; i < v.strAliasNames.size(); ++i) {
      if (v.strAliasNames[i] == name.View()) {
        out += v.strAliasValues[i];
        return;
      }
    }
  }
  ScriptError(state, "構文エラー", "文字列が来るべきところに文字列がありません。");
}

// Declared early because it and AppendChosenValue call each other: A and B may themselves be
// conditional values.
void AppendStringValue(EngineState& state, std::string& out);

// After a condition: the two values A and B; A is taken when `holds`.
void AppendChosenValue(EngineState& state, bool holds, std::string& out) {
  // Both values have to be read, in script order, so that the position ends behind B whichever is
  // taken. The rejected one goes into this scratch string, and a syntax error in it is still
  // raised.
  std::string other;
  if (holds) {
    AppendStringValue(state, out);
    AppendStringValue(state, other);
  } else {
    AppendStringValue(state, other);
    AppendStringValue(state, out);
  }
}

[[noreturn]] void BadConditionString(EngineState& state) {
  ScriptError(state, "エラー", "ファイル文字列指定は(\"ファイル名\")という形式です。");
}

// Reads exactly one value and adds it to the end of out; joining with "+" is left to
// ReadStringExpression. Only the two conditional forms recurse, and they count against the same
// nesting limit as the number readers.
void AppendStringValue(EngineState& state, std::string& out) {
  SkipBlanks(state);
  ScriptState& s = state.script;
  switch (PeekByte(state)) {
    case '"':
      AppendLiteral(state, out);
      return;
    case '$': {
      ++s.position;
      int32_t n = ReadVariableNumber(state);
      SkipBlanks(state);
      const std::string& text = state.values.strVars[n];
      TraceValueRead(state, ValueRead::StringVariable, n, 0, text);
      out += text;
      return;
    }
    case '(': {
      // ("file") A B: A when the file is in the file log.
      ReaderNesting nesting(state);
      ++s.position;
      std::string name;
      // A single value, so the file name inside the parentheses cannot be joined with "+".
      AppendStringValue(state, name);
      if (PeekByte(state) != ')') BadConditionString(state);
      ++s.position;
      AppendChosenValue(state, FileLogged(state, name), out);
      return;
    }
    case '[': {
      // [*label] A B: A when the label is in the label log.
      ReaderNesting nesting(state);
      ++s.position;
      std::string label;
      ReadLabelName(state, label);
      if (PeekByte(state) != ']') BadConditionString(state);
      ++s.position;
      AppendChosenValue(state, LabelLogged(state, label), out);
      return;
    }
    default:
      AppendStringAlias(state, out);
      return;
  }
}

// Cuts a text to the longest string expression, never inside a two-byte
// character.
void CutToExpressionLimit(std::string& text) {
  if (text.size() <= kMaxStringExpressionBytes) return;
  size_t end = 0;
  // Walks from the start because a byte alone does not show whether it is the first or second half
  // of a character. If a two-byte character begins on the last byte allowed, it is dropped whole
  // and the text ends one byte short of the limit.
  while (end < kMaxStringExpressionBytes) {
    size_t step = shell::IsSjisLeadByte(static_cast<unsigned char>(text[end])) ? 2 : 1;
    if (end + step > kMaxStringExpressionBytes) break;
    end += step;
  }
  text.resize(end);
}

inline bool IsHexDigit(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Expects a byte that passed IsHexDigit. Setting bit 0x20 turns "F" into "f", which gives 15.
inline int32_t HexValue(unsigned char c) {
  if (c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

}  // namespace

// out is emptied before the script is read, so it must not be a string variable that the value
// itself may refer to.
void ReadStringValue(EngineState& state, std::string& out) {
  out.clear();
  AppendStringValue(state, out);
}

// The literal limit applies to single pieces, while the limit here applies to the joined text,
// which is cut without an error.
void ReadStringExpression(EngineState& state, std::string& out) {
  out.clear();
  AppendStringValue(state, out);
  while (PeekByte(state) == '+') {
    ++state.script.position;
    AppendStringValue(state, out);
  }
  CutToExpressionLimit(out);
}

int32_t ReadColour(EngineState& state) {
  SkipBlanks(state);
  const char* p = ScriptAt(state);
  int32_t value = 0;
  bool ok = p[0] == '#';
  // Stops at the first byte that is not a hex digit, so a short colour at the end of the text is
  // not read past its zero byte. The first pair of digits ends up highest: "#000102" gives 1 * 256
  // + 2 = 258.
  for (int i = 1; ok && i <= 6; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    ok = IsHexDigit(c);
    value = value * 16 + (ok ? HexValue(c) : 0);
  }
  if (!ok) {
    ScriptError(state, "構文エラー",
                "カラー指定が間違っています。HTMLと同じ形式（例：#75fe1b）で指定してください。");
  }
  return value;
}

// Skips blanks on both sides of the comma, so the next argument starts at the position.
void ExpectComma(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != ',') {
    ScriptError(state, "構文エラー", "コンマが必要なところにコンマが有りません。");
  }
  ++state.script.position;
  SkipBlanks(state);
}

}  // namespace tarv
