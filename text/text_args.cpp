#include "text/text_args.h"

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"

namespace tarv {

int32_t ReadNextNumber(EngineState& state) {
  ExpectComma(state);
  return EvaluateExpression(state);
}

int32_t ReadColourArgument(EngineState& state) {
  SkipBlanks(state);
  int32_t colour = ReadColour(state);
  state.script.position += 7;
  return colour;
}

int32_t& ReadNumericTarget(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != '%') {
    ScriptError(state, "構文エラー", "数値変数が必要なところに数値変数がありません。");
  }
  ++state.script.position;
  int32_t n = ReadVariableNumber(state);
  return state.values.numVars[static_cast<size_t>(n)];
}

bool MoreArguments(EngineState& state) {
  SkipBlanks(state);
  return PeekByte(state) == ',';
}

}  // namespace tarv
