// The game-loaded state: set when a saved game is loaded inside a wait; the
// text display, the selection or the wait that was in progress ends, and
// whoever ends clears it. No wait polls it; it is read where a wait has
// just run the right-click handler or ended.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// A load from a save slot sets it.
inline void SetGameLoaded(EngineState& state) {
  state.script.gameLoaded = 1;
}
inline bool GameLoaded(const EngineState& state) {
  return state.script.gameLoaded != 0;
}
// Reads the state and clears it.
inline bool TakeGameLoaded(EngineState& state) {
  bool loaded = state.script.gameLoaded != 0;
  state.script.gameLoaded = 0;
  return loaded;
}

}  // namespace tarv
