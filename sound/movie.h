// Movies as the rest of the engine sees them.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// The 30 ms timer's part: an asynchronous movie shows its next frame and,
// when it loops, starts again at its end.
void PollAsyncMovie(EngineState& state);
// Stops and releases an asynchronous movie (movie "stop", closing the
// window); `reason` is what the sound log records.
void ReleaseMovie(EngineState& state, const char* reason);

}  // namespace tarv
