// Shaking the window picture and the white-out.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Draws DisplaySurface on the window moved by (dx, dy), the uncovered strips black.
void ShowDisplayShifted(EngineState& state, int64_t dx, int64_t dy);
// quake: random shifts of amplitude x -3..3 every 100 ms.
void Quake(EngineState& state, int32_t amplitude, int32_t duration);
// quakex / quakey: n damped passes of a sideways (or up-down) shake.
void QuakeAlong(EngineState& state, bool horizontal, int32_t passes, int32_t duration);
// flushout: zooms into the centre while fading to white.
void FlushOut(EngineState& state, int32_t duration);

}  // namespace tarv
