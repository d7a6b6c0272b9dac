/*
 * Runs the waits as loops that pump window messages and step the scene's animations until a click,
 * the clock or a request ends them. ClickWait and WaitForLeftOrRightClick read the click flags in
 * the window state and clear them first, so that old input cannot end a new wait; TimedWait looks
 * at the pumped messages instead. ClickWait also owns the cursor display, which it takes down
 * before another screen opens and begins again afterwards.
 */
#include "text/waits.h"
#include "text/game_loaded.h"

#include "graphics/animation.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"
#include "sound/sound.h"
#include "text/game_loaded.h"
#include "text/lookback.h"
#include "text/system_call.h"
#include "text/system_sound.h"
#include "text/wait_cursor.h"
#include "text/wait_input.h"

namespace tarv {
namespace {

// The scene's animation step runs between messages of every wait.
void RunAnimationStep(EngineState& state) {
  UpdateAnimations(state);
}

// How long auto mode lets a click wait last.
int64_t AutoModeWaitMs(const TextState& text) {
  if (text.autoModeTime >= 0) return text.autoModeTime;
  // A negative setting is a time per character: -50 with 20 characters gives 1000 ms.
  return -static_cast<int64_t>(text.autoModeTime) * text.chunkCharacters;
}

bool WaitInterrupted(const EngineState& state) {
  return state.script.resetRequested || state.script.quitRequested;
}

void RestartCursor(EngineState& state, WaitCursorDisplay& display, ClickWaitCursor cursor) {
  display.Begin(state, cursor == ClickWaitCursor::Page ? 1 : 0, state.text.cursorPenX,
                state.text.cursorPenY);
}

}  // namespace

void ClickWait(EngineState& state, ClickWaitCursor cursor) {
  shell::Platform& platform = *state.platform;
  TextState& text = state.text;
  WindowState& window = state.window;
  state.control.inRightClickRoutine = 0;
  DiscardStaleClicks(platform);
  window.leftClick = 0;
  window.rightClick = 0;
  // Stale clicks are already dropped at this point, even when the wait is skipped. Auto click
  // takes precedence over skipping.
  if (!text.autoClickActive && (SkipKeyHeld(state) || text.skipMode)) return;

  bool with_cursor = cursor != ClickWaitCursor::None;
  WaitCursorDisplay cursor_display;
  if (with_cursor) RestartCursor(state, cursor_display, cursor);
  uint32_t start = platform.Now();
  bool globals_written = false;
  bool ended_by_player = false;
  shell::InputWaitScope input_only(platform, shell::InputWait::ClickWait);
  for (;;) {
    bool auto_click = text.autoClickActive != 0;
    // Only input can end the wait unless auto mode or auto click ends it.
    input_only.Set(!auto_click && !text.autoMode);
    // The unsigned 32-bit difference stays right when the clock wraps; it is widened only
    // afterwards.
    int64_t elapsed = static_cast<uint32_t>(platform.Now() - start);
    if (!globals_written && elapsed > 1000) {
      globals_written = true;
      // Seam: the global variables are written here (once per wait).
    }
    // Both conditions must hold, and the time counts from the start of the wait, not from the end
    // of the voice.
    if (text.autoMode && VoiceFinished(state) && elapsed >= AutoModeWaitMs(text)) {
      ended_by_player = true;
      break;
    }
    if (auto_click && elapsed >= text.autoClickTime) {
      ended_by_player = true;
      break;
    }

    shell::Message message;
    bool took = PumpOneSleepWhenIdle(state, &message);
    if (!auto_click) {
      if (window.leftClick || SkipKeyHeld(state)) {
        // The click is used up here; left set, it would fire a click trap at the next statement.
        window.leftClick = 0;
        ended_by_player = true;
        break;
      }
      if (text.skipMode) {
        ended_by_player = true;
        break;
      }
    }
    // Without a cursor the right click is not handled here, and its flag stays set for the traps.
    if (with_cursor && !auto_click &&
        (window.rightClick || platform.KeyPressed(shell::vk::kEscape))) {
      // An Escape still held would open the handler again on the next pass.
      WaitForKeyRelease(state, shell::vk::kEscape);
      window.rightClick = 0;
      // The cursor is taken off while the handler changes the screen.
      bool routine = text.rightClick.mode == 2;
      cursor_display.End(state);
      input_only.Set(false);
      RunSystemCall(state, kRightClickCall);
      // This is not an end by the player, so no sound plays. The End after the loop then finds the
      // cursor already taken off.
      if (routine || state.script.systemResetPending || GameLoaded(state)) break;
      RestartCursor(state, cursor_display, cursor);
      // A click made inside the handler must not end the wait.
      window.leftClick = 0;
    }
    // The message is filled only when one was pumped, hence the test of took.
    if (with_cursor && took && message.kind == shell::MessageKind::Wheel && message.delta > 0) {
      cursor_display.End(state);
      input_only.Set(false);
      OpenLookback(state);
      RestartCursor(state, cursor_display, cursor);
      window.leftClick = 0;
    }
    RunAnimationStep(state);
    cursor_display.Step(state);
    if (WaitInterrupted(state)) break;
  }
  // The flag is also set when auto mode or auto click ends the wait, so those play the sound too.
  if (ended_by_player && !text.skipMode) {
    PlaySystemSound(state, cursor == ClickWaitCursor::Page ? text.pageVoice : text.clickVoice);
  }
  cursor_display.End(state);
}

void TimedWait(EngineState& state, int32_t milliseconds, bool clickable) {
  shell::Platform& platform = *state.platform;
  DiscardStaleClicks(platform);
  uint32_t deadline = platform.Now() + static_cast<uint32_t>(milliseconds);
  bool enter_seen_held = false;
  for (;;) {
    if (WaitInterrupted(state)) return;
    shell::Message message;
    if (PumpOneWithPause(state, &message)) {
      if (clickable && (shell::IsLeftButtonUp(message) || SkipKeyHeld(state))) return;
      // Enter ends any timed wait once it is seen held and then released.
      bool enter_held = platform.KeyPressed(shell::vk::kReturn);
      if (enter_seen_held && !enter_held) return;
      enter_seen_held = enter_seen_held || enter_held;
    }
    if (clickable && state.text.skipMode) return;
    RunAnimationStep(state);
    // The clock is tested last, so even a wait of 0 ms pumps once and steps the animations.
    if (static_cast<int32_t>(platform.Now() - deadline) >= 0) return;
  }
}

bool WaitForLeftOrRightClick(EngineState& state) {
  WindowState& window = state.window;
  window.leftClick = 0;
  window.rightClick = 0;
  shell::InputWaitScope input_only(*state.platform, shell::InputWait::ClickWait);
  input_only.Set(true);
  // A reset request does not end this loop. A quit without a click returns false, just like a
  // right click.
  while (!window.leftClick && !window.rightClick && !state.script.quitRequested) {
    PumpOneSleepWhenIdle(state);
    RunAnimationStep(state);
  }
  bool left = window.leftClick != 0;
  window.leftClick = 0;
  window.rightClick = 0;
  return left;
}

}  // namespace tarv
