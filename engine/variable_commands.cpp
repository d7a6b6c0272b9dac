#include "engine/command_registry.h"
#include "engine/token.h"
#include "engine/values.h"

namespace tarv {
namespace {

void CommandMov(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) == '$') {
    ++state.script.position;
    int32_t n = ReadNumberValue(state);
    ExpectComma(state);
    ReadStringExpression(state, state.values.strVars[n & 4095]);
    return;
  }
  ++state.script.position;
  int32_t n = ReadNumberValue(state);
  ExpectComma(state);
  state.values.numVars[n & 4095] = EvaluateExpression(state);
}

}  // namespace

std::span<const CommandBinding> VariableCommands() {
  static constexpr CommandBinding kCommands[] = {{"mov", CommandMov}};
  return kCommands;
}

}  // namespace tarv
