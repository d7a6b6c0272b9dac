// Number values: literals, numeric variables, bracketed expressions and
// numeric aliases.
#include <string>

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/values_nesting.h"
#include "engine/values_trace.h"

namespace tarv {
namespace {

// Eighteen digits stay below 10^18, so the 64-bit sum in ReadDecimalLiteral cannot overflow before
// it is reduced to 32 bits.
constexpr int32_t kMaxLiteralDigits = 18;

inline bool IsDigit(unsigned char c) {
  return c >= '0' && c <= '9';
}

// Kept out of line so that the inlined digit loop stays small. It finds the end of the whole digit
// run, so the message shows the full number and the position is behind it when the error is
// raised.
[[noreturn, gnu::noinline, gnu::cold]] void LiteralTooLong(EngineState& state, int32_t start) {
  const char* text = state.script.buffer.text.data();
  int32_t p = start;
  while (IsDigit(static_cast<unsigned char>(text[p]))) ++p;
  state.script.position = p;
  ScriptError(state, "構文エラー", "数字が長すぎます。:%s",
              std::string_view(text + start, static_cast<size_t>(p - start)));
}

// A decimal literal at the position (a digit stands there). The value wraps
// around to 32 bits; blanks after it are skipped.
inline uint32_t ReadDecimalLiteral(EngineState& state) {
  const char* text = state.script.buffer.text.data();
  int32_t start = state.script.position;
  const char* p = text + start;
  uint64_t value = 0;
  for (int32_t n = 0; IsDigit(static_cast<unsigned char>(*p)); ++n, ++p) {
    // Reached only when a 19th digit is present. Leading zeros count as digits too.
    if (n == kMaxLiteralDigits) LiteralTooLong(state, start);
    value = value * 10 + static_cast<uint64_t>(*p - '0');
  }
  while (IsBlank(static_cast<unsigned char>(*p))) ++p;
  state.script.position = static_cast<int32_t>(p - text);
  // Keeps the low 32 bits: 4294967297 reads as 1.
  return static_cast<uint32_t>(value);
}

// Names and values are parallel lists joined by index, and the first matching name wins. An empty
// token and an unknown name both end in the error, which does not return.
int32_t ReadNumberAlias(EngineState& state) {
  Token name;
  ReadToken(state, name);
  const ValueState& v = state.values;
  if (!name.Empty()) {
    std::string_view wanted = name.View();
    for (size_t i = 0; i < v.numAliasNames.size(); ++i) {
      if (v.numAliasNames[i] == wanted) {
        TraceValueRead(state, ValueRead::NumberAlias, 0, v.numAliasValues[i], wanted);
        return v.numAliasValues[i];
      }
    }
  }
  ScriptError(state, "構文エラー", "数字がくるべきところに数字がありません。");
}

}  // namespace

// The number comes back unchanged once it is in range, so callers can index numVars and strVars
// with the result directly.
int32_t CheckVariableNumber(EngineState& state, int32_t number) {
  if (number < 0 || number >= kVariableCount) {
    ScriptError(state, "エラー", "変数の番号%dが0から4095の範囲にありません。",
                std::to_string(number));
  }
  return number;
}

int32_t ReadVariableNumber(EngineState& state) {
  return CheckVariableNumber(state, ReadNumberValue(state));
}

// The first byte decides the form. The variable, array and bracket forms lead back into this
// function, which is why these three hold a ReaderNesting for as long as their value is being
// read. The position ends behind the value, except where a case notes that a byte is left unread.
int32_t ReadNumberValue(EngineState& state) {
  SkipBlanks(state);
  ScriptState& s = state.script;
  unsigned char c = PeekByte(state);
  if (IsDigit(c)) return static_cast<int32_t>(ReadDecimalLiteral(state));
  switch (c) {
    case '%': {
      ReaderNesting nesting(state);
      ++s.position;
      // The number after "%" is itself a number value, so "%%3" reads variable 3 and, if it holds
      // 7, yields variable 7. The check covers such computed numbers as well.
      int32_t n = CheckVariableNumber(state, ReadNumberValue(state));
      SkipBlanks(state);
      int32_t value = state.values.numVars[n];
      TraceValueRead(state, ValueRead::NumberVariable, n, value);
      return value;
    }
    case '?': {
      ReaderNesting nesting(state);
      int32_t value = ReadArrayElement(state);
      return value;
    }
    case '[': {
      ReaderNesting nesting(state);
      ++s.position;
      int32_t value = EvaluateExpression(state);
      // No blanks need skipping here: EvaluateExpression stops on the first byte that is neither
      // blank nor part of the expression.
      if (PeekByte(state) != ']') ScriptError(state, "エラー", "数値の記述に間違いがあります");
      ++s.position;
      TraceValueRead(state, ValueRead::BracketValue, 0, value);
      return value;
    }
    case '-':
      // Only digits may follow the sign; anything else reads as 0 and stays.
      ++s.position;
      if (!IsDigit(PeekByte(state))) return 0;
      // Negated as unsigned so that -2147483648 works: its digits alone do not fit a signed 32-bit
      // value.
      return static_cast<int32_t>(0u - ReadDecimalLiteral(state));
    case '+':
      // No sign is taken and no digits are read: 0, the "+" left unread.
      return 0;
    default:
      return ReadNumberAlias(state);
  }
}

}  // namespace tarv
