// Minimal readers; the full grammar replaces this file.
#include "engine/values.h"

#include "engine/script_error.h"
#include "engine/token.h"

namespace tarv {

// Reads "%" by calling itself, so "%%5" yields the variable whose number is held in variable 5.
// Digits accumulate as unsigned and wrap: 4294967295 becomes -1. Without digits the result is 0.
int32_t ReadNumberValue(EngineState& state) {
  SkipBlanks(state);
  unsigned char c = PeekByte(state);
  if (c == '%') {
    ++state.script.position;
    int32_t n = ReadNumberValue(state);
    SkipBlanks(state);
    // The mask keeps the index inside the 4096 entries; 4097 picks entry 1.
    return state.values.numVars[n & 4095];
  }
  bool negative = false;
  if (c == '-') {
    negative = true;
    ++state.script.position;
  }
  uint32_t value = 0;
  while (PeekByte(state) >= '0' && PeekByte(state) <= '9') {
    value = value * 10 + (PeekByte(state) - '0');
    ++state.script.position;
  }
  SkipBlanks(state);
  return static_cast<int32_t>(negative ? 0u - value : value);
}

int32_t EvaluateExpression(EngineState& state) {
  return ReadNumberValue(state);
}

// Replaces the old content of out. The number after "$" may itself be a variable, as in "$%2".
void ReadStringValue(EngineState& state, std::string& out) {
  SkipBlanks(state);
  out.clear();
  unsigned char c = PeekByte(state);
  if (c == '$') {
    ++state.script.position;
    out = state.values.strVars[ReadNumberValue(state) & 4095];
    return;
  }
  if (c == '"') {
    ++state.script.position;
    // There are no escapes; the 0 byte at the end of the script also stops an unclosed literal.
    while (PeekByte(state) != '"' && PeekByte(state) != 0) {
      out.push_back(static_cast<char>(PeekByte(state)));
      ++state.script.position;
    }
    if (PeekByte(state) == '"') ++state.script.position;
    SkipBlanks(state);
    return;
  }
  ScriptError(state, "構文エラー", "文字列が来るべきところに文字列がありません。");
}

void ReadStringExpression(EngineState& state, std::string& out) {
  ReadStringValue(state, out);
  // A second string is needed because ReadStringValue clears its target, which would lose the
  // parts joined so far.
  std::string more;
  while (PeekByte(state) == '+') {
    ++state.script.position;
    ReadStringValue(state, more);
    out += more;
  }
}

int32_t ReadColour(EngineState& /*state*/) {
  return 0;
}

bool EvaluateCondition(EngineState& state) {
  return ReadNumberValue(state) != 0;
}

void ExpectComma(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != ',') {
    ScriptError(state, "構文エラー", "コンマが必要なところにコンマが有りません。");
  }
  ++state.script.position;
  SkipBlanks(state);
}

void ApplyIntLimits(EngineState& /*state*/) {}

int32_t ReadVariableNumber(EngineState& state) {
  return ReadNumberValue(state) & 4095;
}

int32_t& ReadArrayElement(EngineState& state, int32_t /*dropped_indexes*/) {
  static int32_t scratch = 0;
  ScriptError(state, "エラー", "配列の添字指定が間違っています。");
  // Not reached, as the script error ends the run; it only gives the function a reference to
  // return.
  return scratch;
}

// The pointer refers into the vector, so it must not be kept once arrays are added or removed.
ArrayRecord* FindArray(EngineState& state, int32_t array_number) {
  for (ArrayRecord& a : state.values.arrays) {
    if (a.arrayNumber == array_number) return &a;
  }
  return nullptr;
}

}  // namespace tarv
