// Stand-in click and timed waits for the text display until the engine's
// shared waits are in place.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Waits for a click; shows wait cursor `cursor` (0, 1, or -1 for none) at
// the pen. Returns when the wait ended.
void LocalClickWait(EngineState& state, int32_t cursor, int32_t pen_x, int32_t pen_y);
// Waits `ms` milliseconds; a click or the skip key ends it when `clickable`.
void LocalTimedWait(EngineState& state, int32_t ms, bool clickable);

}  // namespace tarv
