/*
 * Decides when an animated picture moves to another cell and which cell that is. The caller passes
 * the time; the surface itself holds the clock of its last change, the step and the mode.
 */
#include "graphics/cell_animation.h"

#include <algorithm>

namespace tarv {

int32_t CurrentCellDuration(const Surface& surface) {
  // -1 stands for no common duration; the cell's own entry then counts.
  if (surface.cellDuration != -1) return surface.cellDuration;
  if (surface.cellDurations.empty()) return 0;
  // A cell set by a command may lie outside the strip; it is drawn as the
  // nearest cell, and lasts as long.
  const int32_t last = static_cast<int32_t>(surface.cellDurations.size()) - 1;
  return surface.cellDurations[static_cast<size_t>(std::clamp(surface.cell, 0, last))];
}

bool AdvanceCellAnimation(Surface& surface, uint32_t now) {
  if (surface.cellCount <= 1) return false;
  const uint32_t elapsed = now - surface.animationClock;
  if (static_cast<int64_t>(elapsed) <= static_cast<int64_t>(CurrentCellDuration(surface))) {
    return false;
  }
  const int32_t old_cell = surface.cell;
  const int32_t next = surface.cell + surface.cellStep;
  if (next >= 0 && next < surface.cellCount) {
    surface.cell = next;
  } else {
    switch (surface.animationMode) {
      case kAnimateLoop:
        surface.cell = 0;
        break;
      case kAnimateOnce:
        surface.cell = surface.cellCount - 1;
        return false;
      case kAnimateBackAndForth: {
        const int32_t old_step = surface.cellStep;
        surface.cellStep = -old_step;
        // Steps back from the end: at cell 3 of 4 with step 1, next is 4, and 4 - 2 gives cell 2.
        surface.cell = std::clamp(next - 2 * old_step, 0, surface.cellCount - 1);
        break;
      }
      default:
        surface.cellDuration = kCellNeverAdvances;
        surface.cell = surface.cellCount - 1;
        break;
    }
  }
  if (surface.cell == old_cell) return false;
  surface.animationClock = now;
  return true;
}

}  // namespace tarv
