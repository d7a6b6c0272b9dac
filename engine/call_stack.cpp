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

}  // namespace tarv
