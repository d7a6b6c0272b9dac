// The timed advance of animation cells, run by the periodic updater for
// every shown picture with more than one cell.
#pragma once

#include <cstdint>

#include "graphics/surface.h"

namespace tarv {

// How long the current cell is shown, in ms.
int32_t CurrentCellDuration(const Surface& surface);

// Advances the cell when the current one has been shown longer than its
// duration: by `cellStep`, and at the end of the strip by the animation
// mode (loop to 0, stay on the last cell, turn back, or stay). True when the
// cell changed and the picture must be redrawn.
bool AdvanceCellAnimation(Surface& surface, uint32_t now);

}  // namespace tarv
