// Counting loops: for, next, break.
#include <string>

#include "engine/call_stack.h"
#include "engine/control_flow_families.h"
#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"

namespace tarv {
namespace {

// The loop's end is passed in the step's direction (a step of 0 never ends it).
inline bool LoopEnded(int32_t value, int32_t end, int32_t step) {
  return (value > end && step > 0) || (value < end && step < 0);
}

// True when the word stands at the position as a whole token, in any case.
bool WordAt(const char* p, std::string_view word) {
  for (size_t i = 0; i < word.size(); ++i) {
    if (AsciiLower(static_cast<unsigned char>(p[i])) != static_cast<unsigned char>(word[i])) {
      return false;
    }
  }
  unsigned char after = AsciiLower(static_cast<unsigned char>(p[word.size()]));
  return !((after >= 'a' && after <= 'z') || (after >= '0' && after <= '9') || after == '_');
}

// Skips statements up to the first next, without counting nesting: each
// statement's first token is looked at, the rest of it is passed over up
// to the next line feed or ":". Execution continues behind that next, or
// at the end of the script.
void SkipPastNext(EngineState& state) {
  ScriptState& s = state.script;
  const char* text = s.buffer.text.data();
  for (;;) {
    SkipBlanks(state);
    int32_t p = s.position;
    if (text[p] == 0) return;
    if (WordAt(text + p, "next")) {
      s.position = p + 4;
      SkipBlanks(state);
      return;
    }
    while (text[p] != '\n' && text[p] != ':' && text[p] != 0) ++p;
    if (text[p] != 0) ++p;
    s.position = p;
  }
}

[[noreturn]] void BadFor(EngineState& state) {
  ScriptError(state, "構文エラー",
              "for文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。");
}

void CommandFor(EngineState& state) {
  ScriptState& s = state.script;
  if (state.control.callStack.depth > CallStack::kCapacity - kLoopFrameEntries) {
    ScriptError(state, "スタックエラー", "for文のせいでスタックが溢れました。");
  }
  LoopFrame frame;
  SkipBlanks(state);
  if (PeekByte(state) != '%') BadFor(state);
  ++s.position;
  frame.variable = ReadVariableNumber(state);
  SkipBlanks(state);
  if (PeekByte(state) != '=') BadFor(state);
  ++s.position;
  state.values.numVars[frame.variable] = EvaluateExpression(state);
  ApplyIntLimits(state);

  Token word;
  ReadToken(state, word);
  if (word.View() != "to") BadFor(state);
  frame.end = EvaluateExpression(state);
  SkipBlanks(state);
  frame.step = 1;
  if (AsciiLower(PeekByte(state)) == 's') {
    ReadToken(state, word);
    if (word.View() != "step") BadFor(state);
    frame.step = EvaluateExpression(state);
  }
  frame.bodyOffset = s.position;

  if (LoopEnded(state.values.numVars[frame.variable], frame.end, frame.step)) {
    SkipPastNext(state);
    return;
  }
  PushLoopFrame(state, frame);
}

void CommandNext(EngineState& state) {
  if (!LoopFrameOnTop(state)) {
    ScriptError(state, "スタックエラー", "next文とfor文が正しく対応していません。");
  }
  LoopFrame frame = TopLoopFrame(state);
  int32_t& value = state.values.numVars[frame.variable];
  value = static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(frame.step));
  ApplyIntLimits(state);
  if (LoopEnded(value, frame.end, frame.step)) {
    DropLoopFrame(state);
    return;
  }
  state.script.position = frame.bodyOffset;
}

void CommandBreak(EngineState& state) {
  if (!LoopFrameOnTop(state)) {
    ScriptError(state, "スタックエラー", "break文とfor文が正しく対応していません。");
  }
  SkipBlanks(state);
  if (PeekByte(state) == '*') {
    std::string label;
    ReadLabelName(state, label);
    DropLoopFrame(state);
    JumpToLabel(state, label);
    return;
  }
  DropLoopFrame(state);
  SkipPastNext(state);
}

}  // namespace

std::span<const CommandBinding> LoopCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"for", CommandFor},
      {"next", CommandNext},
      {"break", CommandBreak},
  };
  return kCommands;
}

}  // namespace tarv
