/*
 * Moves sprite and standing-picture cells on by the platform clock and lets a script wait for
 * them. The waits sleep one millisecond, handle pending messages and run the update, so the screen
 * keeps moving while a command blocks. A quit or reload request ends these waits early.
 */
#include "graphics/animation.h"

#include <cstdlib>

#include "graphics/cell_animation.h"
#include "graphics/dirty_rect.h"
#include "graphics/effect.h"
#include "graphics/scene_seams.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"

namespace tarv {
namespace {

bool WaitEnded(const EngineState& state) {
  return state.script.quitRequested != 0 || state.script.reloadRequested != 0;
}

void WaitOneStep(EngineState& state) {
  WaitWithAnimations(state, 1);
}

}  // namespace

void UpdateAnimations(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  const uint32_t now = state.platform->Now();
  bool marked = false;
  for (SpriteSlot& s : scene.sprites) {
    if (s.tag.empty() || !s.visible) continue;
    if (s.tag[0] == '*') {
      if (TickLayerPlugin(state, std::atoi(s.tag.c_str() + 1), now)) {
        MarkWholeScreenDirty(state);
        marked = true;
      }
    } else if (s.surface.cellCount > 1 && AdvanceCellAnimation(s.surface, now)) {
      MarkSpriteDirty(state, s);
      marked = true;
    }
  }
  for (StandingPicture& p : scene.standing) {
    if (!p.tag.empty() && AdvanceCellAnimation(p.surface, now)) {
      MarkStandingDirty(state, p);
      marked = true;
    }
  }
  if (marked) ShowDirtyAtOnce(state);
}

void WaitWithAnimations(EngineState& state, int64_t ms) {
  const uint32_t start = state.platform->Now();
  // Unsigned subtraction keeps the elapsed time right when the 32-bit clock wraps. With ms at 0 or
  // below nothing is updated.
  while (!WaitEnded(state) && int64_t{state.platform->Now() - start} < ms) {
    state.platform->Sleep(1);
    PumpAllPending(state);
    UpdateAnimations(state);
  }
}

void WaitForSpriteAnimation(EngineState& state, int32_t sprite) {
  if (sprite < 0 || sprite >= kSpriteCount) return;
  SpriteSlot& slot = state.graphics.scene.sprites[sprite];
  Surface& s = slot.surface;
  // A sprite that is not animated never reaches an end: return at once
  // instead of waiting for ever.
  auto stalled = [&] {
    return WaitEnded(state) || slot.tag.empty() || !slot.visible || s.cellCount <= 1 ||
           s.animationMode == 3;
  };
  if (stalled()) return;
  // The strip must first leave cell 0, or mode 2, whose target is 0, would count as finished
  // before it started.
  if (s.animationMode != 1) {
    while (s.cell == 0 && !stalled()) WaitOneStep(state);
  }
  const int32_t target = s.animationMode == 2 ? 0 : s.cellCount - 1;
  while (s.cell != target && !stalled()) WaitOneStep(state);
  if (stalled()) return;
  if (s.animationMode == 1) {
    WaitWithAnimations(state, CurrentCellDuration(s));
    return;
  }
  const int32_t old_duration = s.cellDuration;
  const int64_t wait = CurrentCellDuration(s);
  // CurrentCellDuration reads this override, so updates made during a shorter wait leave the end
  // cell in place. The real duration has to be fetched before it is set.
  s.cellDuration = 99999;
  WaitWithAnimations(state, wait);
  s.cellDuration = old_duration;
  // Elapsed time now counts from 0, so the next update normally moves on at once.
  s.animationClock = 0;
}

}  // namespace tarv
