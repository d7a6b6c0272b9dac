// The one call stack: return frames (one entry, the offset to continue at,
// >= 0) and loop frames of for (four entries: variable, end, step and the
// negated offset behind the for statement, < 0 on top).
#pragma once

#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

inline constexpr int32_t kLoopFrameEntries = 4;

// Pushes a return frame; when the stack already holds `limit` entries or
// more, reports "スタックエラー" with `overflow_text_utf8`.
void PushReturnFrame(EngineState& state, int32_t offset, std::string_view overflow_text_utf8,
                     int32_t limit = CallStack::kCapacity);

struct LoopFrame {
  int32_t variable = 0;
  int32_t end = 0;
  int32_t step = 0;
  int32_t bodyOffset = 0;  // where the body starts, right behind the for statement
};

// True when a loop frame is on top of the stack.
bool LoopFrameOnTop(const EngineState& state);
// Pushes a loop frame; the caller has checked the room for it.
void PushLoopFrame(EngineState& state, const LoopFrame& frame);
// The loop frame on top; the caller has checked LoopFrameOnTop.
LoopFrame TopLoopFrame(const EngineState& state);
void DropLoopFrame(EngineState& state);

// The return offset on top of the stack, for the commands that read a
// caller's arguments and move its return point; when no return frame is on
// top (or its offset lies outside the script) reports "スタックエラー" with
// `mismatch_text_utf8`.
int32_t& TopReturnOffset(EngineState& state, std::string_view mismatch_text_utf8);

}  // namespace tarv
