// The screen-sized surfaces of the scene and the effects, and the layer
// state at a new start.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Resets the surface and makes it a black 24-bit picture of that size; a
// size CreateSurface refuses leaves it empty.
void AllocateBlankSurface(Surface& surface, int32_t width, int32_t height);
// Fills a 24-bit surface with one colour (0xRRGGBB).
void FillSurface(Surface& surface, uint32_t rgb);

}  // namespace tarv
