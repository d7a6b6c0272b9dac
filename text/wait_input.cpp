/*
 * Filters and posts queue messages and watches held keys for the loops that wait on input.
 */
#include "text/wait_input.h"

#include "shell/window/pump.h"

namespace tarv {

void DiscardStaleClicks(shell::Platform& platform) {
  platform.Queue().Discard(
      [](const shell::Message& m) { return shell::IsLeftButtonUp(m) || shell::IsCharacter(m); });
}

void PostPointerMoveHere(EngineState& state) {
  if (state.window.modeZorva) return;
  shell::Message move;
  move.kind = shell::MessageKind::PointerMove;
  state.platform->PointerPosition(move.x, move.y);
  state.platform->Queue().Post(move);
}

void WaitForKeyRelease(EngineState& state, int vk) {
  // Without the quit test, a key held while the window closes would keep this loop running.
  while (state.platform->KeyPressed(vk) && !state.script.quitRequested) {
    PumpOneSleepWhenIdle(state);
  }
}

bool ScreenInterrupted(const EngineState& state) {
  return state.script.resetRequested || state.script.quitRequested;
}

bool KeyRepeat::Due(EngineState& state, int vk) {
  if (!state.platform->KeyPressed(vk)) return false;
  uint32_t now = state.platform->Now();
  // The first call with the key held passes at once. One that passes at 1000 blocks the next until
  // 1125, even if the key is released between.
  if (started_ && static_cast<int32_t>(now - next_) < 0) return false;
  started_ = true;
  next_ = now + kKeyRepeatMs;
  return true;
}

}  // namespace tarv
