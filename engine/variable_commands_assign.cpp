// mov, mov3 .. mov10 and movl.
#include <string>

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "engine/variable_commands_families.h"

namespace tarv {
namespace {

void CommandMov(EngineState& state) {
  SkipBlanks(state);
  switch (PeekByte(state)) {
    case '%': {
      ++state.script.position;
      int32_t n = ReadVariableNumber(state);
      ExpectComma(state);
      state.values.numVars[n] = EvaluateExpression(state);
      ApplyIntLimits(state);
      return;
    }
    case '?': {
      int32_t& element = ReadArrayElement(state);
      ExpectComma(state);
      element = EvaluateExpression(state);
      return;
    }
    case '$': {
      ++state.script.position;
      int32_t n = ReadVariableNumber(state);
      ExpectComma(state);
      // Read into a fresh text: the expression may name the target itself.
      std::string text;
      ReadStringExpression(state, text);
      state.values.strVars[n] = std::move(text);
      return;
    }
    default:
      ScriptError(state, "構文エラー", "movの第一引数は数字／文字変数／配列です。");
  }
}

// movN %v, e1, ..., eN: each value is stored as soon as it is read.
template <int32_t N>
void CommandMovN(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != '%') {
    ScriptError(state, "構文エラー", "mov%dの第一引数は数字変数です。", std::to_string(N));
  }
  ++state.script.position;
  int32_t first = ReadVariableNumber(state);
  CheckVariableNumber(state, first + N - 1);
  for (int32_t i = 0; i < N; ++i) {
    ExpectComma(state);
    state.values.numVars[first + i] = EvaluateExpression(state);
  }
  ApplyIntLimits(state);
}

// The array whose elements hold `element`.
const ArrayRecord* ArrayHolding(const EngineState& state, const int32_t* element) {
  for (const ArrayRecord& a : state.values.arrays) {
    if (!a.data.empty() && element >= a.data.data() && element < a.data.data() + a.data.size()) {
      return &a;
    }
  }
  return nullptr;
}

// movl ?n[i]..[j], values: fills the row the indexes name, one value per
// element of the last dimension.
void CommandMovl(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != '?') ScriptError(state, "エラー", "movlの第一引数は?数字です。");
  int32_t* row = &ReadArrayElement(state, 1);
  const ArrayRecord* array = ArrayHolding(state, row);
  int32_t count = 1;
  if (array && array->dimensionCount > 0) count = array->bounds[array->dimensionCount - 1] + 1;
  for (int32_t i = 0; i < count; ++i) {
    ExpectComma(state);
    row[i] = EvaluateExpression(state);
  }
}

}  // namespace

std::span<const CommandBinding> AssignmentCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"mov", CommandMov},      {"mov3", CommandMovN<3>}, {"mov4", CommandMovN<4>},
      {"mov5", CommandMovN<5>}, {"mov6", CommandMovN<6>}, {"mov7", CommandMovN<7>},
      {"mov8", CommandMovN<8>}, {"mov9", CommandMovN<9>}, {"mov10", CommandMovN<10>},
      {"movl", CommandMovl},
  };
  return kCommands;
}

}  // namespace tarv
