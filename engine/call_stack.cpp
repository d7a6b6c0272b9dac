/*
 * Keeps two kinds of frame in one integer array and tells them apart by the sign of the top entry.
 * A push writes at depth and raises it, while a drop only lowers depth and leaves the old values
 * in place. TopLoopFrame and DropLoopFrame check nothing themselves, so LoopFrameOnTop has to be
 * true first.
 */
#include "engine/call_stack.h"

#include "engine/script_error.h"

namespace tarv {

void PushReturnFrame(EngineState& state, int32_t offset, std::string_view overflow_text_utf8,
                     int32_t limit) {
  CallStack& stack = state.control.callStack;
  if (limit > CallStack::kCapacity) limit = CallStack::kCapacity;
  if (stack.depth >= limit) ScriptError(state, "スタックエラー", overflow_text_utf8);
  stack.entries[stack.depth++] = offset;
}

bool LoopFrameOnTop(const EngineState& state) {
  const CallStack& stack = state.control.callStack;
  if (stack.depth < kLoopFrameEntries || stack.entries[stack.depth - 1] >= 0) return false;
  // A frame naming no variable or a place outside the script can only come
  // from a damaged stack (a forged save file); it is no loop frame.
  LoopFrame frame = TopLoopFrame(state);
  return frame.variable >= 0 && frame.variable < kVariableCount && frame.bodyOffset > 0 &&
         frame.bodyOffset <= state.script.buffer.length;
}

void PushLoopFrame(EngineState& state, const LoopFrame& frame) {
  CallStack& stack = state.control.callStack;
  int32_t* e = &stack.entries[stack.depth];
  e[0] = frame.variable;
  e[1] = frame.end;
  e[2] = frame.step;
  // An offset of 120 is stored as -120. It must be above 0, since 0 has no negative form and would
  // read as a return frame.
  e[3] = -frame.bodyOffset;
  stack.depth += kLoopFrameEntries;
}

LoopFrame TopLoopFrame(const EngineState& state) {
  const CallStack& stack = state.control.callStack;
  const int32_t* e = &stack.entries[stack.depth - kLoopFrameEntries];
  // Negating in unsigned arithmetic avoids signed overflow for INT32_MIN, which comes back
  // negative and fails the check in LoopFrameOnTop.
  return {e[0], e[1], e[2], static_cast<int32_t>(0u - static_cast<uint32_t>(e[3]))};
}

void DropLoopFrame(EngineState& state) {
  state.control.callStack.depth -= kLoopFrameEntries;
}

int32_t& TopReturnOffset(EngineState& state, std::string_view mismatch_text_utf8) {
  CallStack& stack = state.control.callStack;
  if (stack.depth <= 0 || stack.entries[stack.depth - 1] < 0 ||
      stack.entries[stack.depth - 1] > state.script.buffer.length) {
    ScriptError(state, "スタックエラー", mismatch_text_utf8);
  }
  return stack.entries[stack.depth - 1];
}

}  // namespace tarv
