// The transformed blit the exported DrawSP2 and DrawBG2 draw with.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Draws the picture's current cell onto `target` scaled (percent) and turned
// (degrees) with its centre at (x, y); false when nothing can be drawn.
bool DrawTransformed(EngineState& state, Surface& picture, Surface& target, int32_t x, int32_t y,
                     int32_t scale_x, int32_t scale_y, int32_t angle);

}  // namespace tarv
