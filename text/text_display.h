// The text display engine's entry points used by the statement reader.
#pragma once

#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Shows one assembled text chunk (Shift-JIS) with its inline controls.
void DrawTextLine(EngineState& state, std::string_view text, int flags);
// Clears the text window page.
void ClearTextPage(EngineState& state);
// Runs the trap checks made before every statement.
void TrapHook(EngineState& state);
// Forgets the click-trap label.
void ClearClickTrap(EngineState& state);

}  // namespace tarv
