// Pushing and popping return frames on the one call stack.
#pragma once

#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Pushes a return frame; when the stack already holds `limit` entries or
// more, reports "スタックエラー" with `overflow_text_utf8`.
void PushReturnFrame(EngineState& state, int32_t offset, std::string_view overflow_text_utf8,
                     int32_t limit = CallStack::kCapacity);

}  // namespace tarv
