// The window menu on the window: showing and hiding its bar, the display
// switches, the font menu and the defaults of each start.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine_state.h"
#include "shell/platform/menu_bar.h"

namespace tarv {

// Hands the menu bar to the window: shown unless `deletemenu` removed it,
// full screen detached it, or it has no entries.
void SyncMenuBar(EngineState& state);

// Posts a menu command to the window, as the menu bar would.
void PostMenuCommand(EngineState& state, int32_t command);

// The display switches of the menu commands "full screen" and "window".
void EnterFullscreen(EngineState& state);
void LeaveFullscreen(EngineState& state);

// Runs the font enumeration into the popup (before its default-font entry).
void FillFontMenu(EngineState& state, std::vector<shell::MenuEntry>& popup);

}  // namespace tarv
