// The steps an image tag asks for after its picture is loaded: merging a
// separate mask picture, and the brightness and colour filters.
#pragma once

#include <cstdint>

#include "graphics/surface.h"

namespace tarv {

// Makes `picture` a 24-bit picture twice as wide: the picture in the left
// half, the mask (from its top-left corner, cut to the picture's size) in
// the right half, black where the mask is smaller; mode alpha.
void MergeMask(Surface& picture, const Surface& mask);

// Scales the blue, green and red bytes of the first cell's visible columns
// (every row) by factor / 255, truncated, limited to 0..255. 24-bit only.
void ApplyColourFactors(Surface& picture, int32_t blue_factor, int32_t green_factor,
                        int32_t red_factor);

}  // namespace tarv
