// Click traps and the timer trap: polled before every statement, they jump
// to the script's trap label when the player clicked (or skipped) or the
// time has come.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// Runs the trap checks made before every statement.
void TrapHook(EngineState& state);
// Forgets the click-trap label.
void ClearClickTrap(EngineState& state);
// Forgets both trap labels (a new start).
void ClearTraps(EngineState& state);

}  // namespace tarv
