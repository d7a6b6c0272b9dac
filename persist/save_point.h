// Save points: the state a later savegame writes.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// Remembers the story state at the start of a page.
void TakeSavePoint(EngineState& state);

}  // namespace tarv
