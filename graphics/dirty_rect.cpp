/*
 * Keeps one rectangle in the scene state that covers what has changed on screen. The other marking
 * functions all end in MarkDirty, which takes the new corners when nothing is recorded, merges
 * them otherwise, and then trims the result to the screen.
 */
#include "graphics/dirty_rect.h"

#include <algorithm>
#include <limits>

namespace tarv {
namespace {

// Corners are added in 64 bits and clamped here, so a picture placed near the int32_t limit cannot
// wrap round to a negative corner.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void MarkDirty(EngineState& state, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  DirtyRect& d = state.graphics.scene.dirty;
  if (d.Empty()) {
    d = {left, top, right, bottom};
  } else {
    d.left = std::min(d.left, left);
    d.top = std::min(d.top, top);
    d.right = std::max(d.right, right);
    d.bottom = std::max(d.bottom, bottom);
  }
  d.left = std::max(d.left, 0);
  d.top = std::max(d.top, 0);
  // Corners are inclusive, so on a 640-pixel screen a right edge of 700 becomes 639.
  d.right = std::min(d.right, state.script.screenWidth - 1);
  d.bottom = std::min(d.bottom, state.script.screenHeight - 1);
}

void MarkWholeScreenDirty(EngineState& state) {
  MarkDirty(state, 0, 0, state.script.screenWidth - 1, state.script.screenHeight - 1);
}

void MarkPictureDirty(EngineState& state, const Surface& surface, int32_t x, int32_t y) {
  MarkDirty(state, x, y, Saturate(int64_t{x} + VisibleCellWidth(surface) + 1),
            Saturate(int64_t{y} + surface.height + 1));
}

void MarkSpriteDirty(EngineState& state, const SpriteSlot& sprite) {
  MarkPictureDirty(state, sprite.surface, sprite.x, sprite.y);
}

void MarkStandingDirty(EngineState& state, const StandingPicture& picture) {
  MarkPictureDirty(state, picture.surface, picture.x, picture.y);
}

}  // namespace tarv
