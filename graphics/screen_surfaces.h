// The screen-sized surfaces of the scene and the effects, and the layer
// state at a new start.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Makes the surface a black 24-bit picture of that size (empty when the size
// is not positive or absurdly large).
void AllocateBlankSurface(Surface& surface, int32_t width, int32_t height);
// Fills a 24-bit surface with one colour (0xRRGGBB).
void FillSurface(Surface& surface, uint32_t rgb);
// Empties a picture holder back to its defaults.
void ForgetPicture(Surface& surface);

}  // namespace tarv
