// Start-up, the start loop, the main loop and the resets.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// Runs the start loop until the story ends; returns the exit status.
int RunEngine(EngineState& state);
// Brings the story machine to its state at *start.
void ResetToStart(EngineState& state);
// The random generator: state * 214013 + 2531011, result bits 16..30.
int32_t NextRandom(EngineState& state);
void SeedRandom(EngineState& state, uint32_t seed);

}  // namespace tarv
