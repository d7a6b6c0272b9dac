// Input steps shared by the engine's own screens (lookback, selections,
// menus, confirmations) and the click waits.
#pragma once

#include "engine/engine_state.h"
#include "shell/platform/platform.h"

namespace tarv {

// Stale left releases and characters must not act on a wait that has just begun.
void DiscardStaleClicks(shell::Platform& platform);
// Posts a pointer move at the pointer's position (unless mode_zorva is on),
// so that what lies under the pointer is known at once.
void PostPointerMoveHere(EngineState& state);
// Pumps messages until the key is released (or the window closes).
void WaitForKeyRelease(EngineState& state, int vk);
// A reset or the close of the window was requested: every screen closes.
bool ScreenInterrupted(const EngineState& state);
// The arrow keys of a screen act at most once every this many milliseconds.
inline constexpr uint32_t kKeyRepeatMs = 125;

// Gates a held key to act at most once every kKeyRepeatMs.
class KeyRepeat {
 public:
  // True when the key is held and its repeat time has come.
  bool Due(EngineState& state, int vk);

 private:
  uint32_t next_ = 0;
  bool started_ = false;
};

}  // namespace tarv
