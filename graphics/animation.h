// Cell animation: the periodic step that advances animated sprites and
// standing pictures, and the waits that follow a sprite's animation.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Advances every visible sprite and every standing picture, runs the layer
// plug-ins' timers, and shows what changed at once.
void UpdateAnimations(EngineState& state);

// Waits `ms` in steps of 1 ms, handling window messages and running
// UpdateAnimations; clicks do not end it.
void WaitWithAnimations(EngineState& state, int64_t ms);

// spwait: waits until the sprite's animation reaches its end.
void WaitForSpriteAnimation(EngineState& state, int32_t sprite);

}  // namespace tarv
