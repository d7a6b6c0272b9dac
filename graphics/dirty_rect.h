// Recording what changed on screen until the next display step shows it.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Grows DirtyRect to hold the rectangle (inclusive corners), then keeps left
// and top at 0 or more and right and bottom inside the screen.
void MarkDirty(EngineState& state, int32_t left, int32_t top, int32_t right, int32_t bottom);
void MarkWholeScreenDirty(EngineState& state);
// A picture's rectangle at (x, y): one pixel wider and taller than its cell.
void MarkPictureDirty(EngineState& state, const Surface& surface, int32_t x, int32_t y);
void MarkSpriteDirty(EngineState& state, const SpriteSlot& sprite);
void MarkStandingDirty(EngineState& state, const StandingPicture& picture);

}  // namespace tarv
