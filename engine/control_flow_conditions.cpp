// Conditions and comparisons: if, notif, cmp, labelexist.
#include <string>

#include "engine/control_flow_families.h"
#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"

namespace tarv {
namespace {

// The statements behind a condition belong to it up to the end of the line.
void SkipRestOfLine(EngineState& state) {
  const char* text = state.script.buffer.text.data();
  int32_t p = state.script.position;
  while (text[p] != '\n' && text[p] != 0) ++p;
  if (text[p] == '\n') ++p;
  state.script.position = p;
}

// if: the line goes on while every comparison holds; notif: while none does.
// The comparisons after the deciding one are not read.
void RunCondition(EngineState& state, bool skip_when) {
  for (;;) {
    if (EvaluateComparison(state) == skip_when) {
      SkipRestOfLine(state);
      return;
    }
    if (!ConditionContinues(state)) return;
  }
}

void CommandIf(EngineState& state) {
  RunCondition(state, false);
}
void CommandNotif(EngineState& state) {
  RunCondition(state, true);
}

void CommandCmp(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != '%') ScriptError(state, "構文エラー", "cmpの第一引数は数字変数です。");
  ++state.script.position;
  int32_t n = ReadVariableNumber(state);
  ExpectComma(state);
  std::string a, b;
  ReadStringExpression(state, a);
  ExpectComma(state);
  ReadStringExpression(state, b);
  int order = a.compare(b);
  state.values.numVars[n] = order < 0 ? -1 : (order > 0 ? 1 : 0);
}

void CommandLabelexist(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != '%') ScriptError(state, "エラー", "labelexistの第一引数は数字変数です。");
  ++state.script.position;
  int32_t n = ReadVariableNumber(state);
  ExpectComma(state);
  std::string label;
  ReadLabelName(state, label);
  for (char& c : label) c = static_cast<char>(AsciiLower(static_cast<unsigned char>(c)));
  state.values.numVars[n] = FindLabel(state, label) >= 0 ? 1 : 0;
}

}  // namespace

std::span<const CommandBinding> ConditionCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"if", CommandIf},
      {"notif", CommandNotif},
      {"cmp", CommandCmp},
      {"labelexist", CommandLabelexist},
  };
  return kCommands;
}

}  // namespace tarv
