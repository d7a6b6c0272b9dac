// The extended sprites as a layer of the scene: their rectangles and their
// drawing in the composition.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Marks the square around the sprite's centre that its drawing stays inside.
void MarkExtendedSpriteDirty(EngineState& state, const ExtendedSprite& sprite);
// An extended sprite number 0-255; any other number is reported as an
// undefined sprite.
int32_t ReadExtendedSpriteNumber(EngineState& state);

}  // namespace tarv
