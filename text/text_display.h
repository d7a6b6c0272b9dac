// The text display engine's entry points used by the statement reader and
// the other subsystems.
#pragma once

#include <string_view>

#include "engine/engine_state.h"
#include "text/traps.h"  // TrapHook, run before every statement

namespace tarv {

// Shows one assembled text chunk (Shift-JIS) with its inline controls.
void DrawTextLine(EngineState& state, std::string_view text, int flags);
// Cursor home, the page's buttons forgotten, the TextLayer emptied, the next
// face taken; a shown window is repainted at once.
void ClearTextPage(EngineState& state);
// Next line: line + 1, column 0, a line feed in the backlog page; past the
// last line the run ends with a script error.
void NewLine(EngineState& state);

}  // namespace tarv
