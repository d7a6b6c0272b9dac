/*
 * Holds the game at a click wait or a timed wait, each a loop that takes messages, steps the
 * animation and looks for a reason to stop. Both first discard queued clicks and characters and
 * clear the left-click flag, so an earlier click can't end the wait. A click or the skip key that
 * ends a wait also clears the flag, and a requested reset ends both.
 */
#include "text/local_waits_standin.h"

#include "shell/platform/platform.h"
#include "shell/window/pump.h"
#include "text/scene_seam.h"
#include "text/wait_cursor.h"

namespace tarv {
namespace {

bool IsClickOrChar(const shell::Message& m) {
  return shell::IsLeftButtonUp(m) || m.kind == shell::MessageKind::Char;
}

}  // namespace

void LocalClickWait(EngineState& state, int32_t cursor, int32_t pen_x, int32_t pen_y) {
  TextState& t = state.text;
  shell::Platform& p = *state.platform;
  state.control.inRightClickRoutine = 0;
  p.Queue().Discard(IsClickOrChar);
  state.window.leftClick = 0;
  state.window.rightClick = 0;
  // Auto click outranks skipping; otherwise a skipped wait returns before any cursor is shown.
  if (!t.autoClickActive && (SkipKeyHeld(state) || t.skipMode)) return;
  WaitCursorDisplay display;
  if (cursor >= 0) display.Begin(state, cursor, pen_x, pen_y);
  uint32_t t0 = p.Now();
  if (!t.autoClickActive && !t.autoMode) p.EnteringInputWait(shell::InputWait::ClickWait);
  for (;;) {
    uint32_t now = p.Now();
    if (t.autoMode) {
      // A negative time counts per character of the last chunk: -50 with 20 characters waits 1000
      // ms.
      int64_t wait = t.autoModeTime >= 0
                         ? t.autoModeTime
                         : static_cast<int64_t>(-t.autoModeTime) * t.lastChunkCharacters;
      if (static_cast<int64_t>(now - t0) >= wait) break;
    }
    if (t.autoClickActive && static_cast<int64_t>(now - t0) >= t.autoClickTime) break;
    PumpOneSleepWhenIdle(state);
    if (!t.autoClickActive) {
      if (state.window.leftClick || SkipKeyHeld(state)) {
        state.window.leftClick = 0;
        break;
      }
      if (t.skipMode) break;
    }
    state.window.rightClick = 0;  // the right-click menu is not there yet
    RunAnimationStep(state);
    display.Step(state);
    if (state.script.resetRequested) break;
  }
  display.End(state);
}

void LocalTimedWait(EngineState& state, int32_t ms, bool clickable) {
  shell::Platform& p = *state.platform;
  p.Queue().Discard(IsClickOrChar);
  uint32_t deadline = p.Now() + static_cast<uint32_t>(ms < 0 ? 0 : ms);
  state.window.leftClick = 0;
  bool enter_held = false;
  for (;;) {
    if (state.script.resetRequested) return;
    if (PumpOneWithPause(state)) {
      if (clickable && (state.window.leftClick || SkipKeyHeld(state))) {
        state.window.leftClick = 0;
        return;
      }
      bool held = p.KeyPressed(shell::vk::kReturn);
      // Enter ends the wait on release, and only after it was seen held here, even when clicks
      // don't count.
      if (enter_held && !held) return;
      enter_held = held;
    }
    if (clickable && state.text.skipMode) return;
    RunAnimationStep(state);
    // The signed difference stays right when the 32-bit clock wraps past zero.
    if (static_cast<int32_t>(p.Now() - deadline) >= 0) return;
  }
}

}  // namespace tarv
