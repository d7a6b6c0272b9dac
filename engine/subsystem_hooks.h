// The steps of the start loop and of ResetToStart that belong to other
// subsystems; each is defined in its subsystem's folder.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// Start-loop pass, before the script loads: text, window and colour defaults.
void RestoreTextDefaults(EngineState& state);   // text/
void RestoreSoundDefaults(EngineState& state);  // sound/
// The window menu as the window starts with it; definition-block settings cleared.
void RestoreWindowDefaults(EngineState& state);  // shell/window/
// Stops every sound; `cd_fade_zero` treats the CD fade-out time as 0;
// `for_reset` when ResetToStart stops it (the sound log says so).
void StopAllSound(EngineState& state, bool cd_fade_zero = false,
                  bool for_reset = false);  // sound/
// After the script loaded: screen-sized surfaces at the (new) screen size.
void CreateScreenSurfaces(EngineState& state);  // graphics/
// Before the definition block: clears the per-pixel tables of text and scene.
void ClearScreenTables(EngineState& state);  // text/ and graphics/
// After the definition block: backlog pictures, fonts, logs.
void FinishDefinitionBlock(EngineState& state);  // text/

// ResetToStart steps.
void PrepareArchives(EngineState& state);        // archive/: build the index once
void ResetTextForStory(EngineState& state);      // text/
void ResetGraphicsForStory(EngineState& state);  // graphics/
void CloseCsvFile(EngineState& state);           // engine/file commands

// The window side of the game command: menu bar, font, check marks.
void ApplyGameCommand(EngineState& state);  // shell/window/

// Global variables from the global-variable file (or cleared).
void LoadGlobalVariables(EngineState& state);  // persist/
// Plug-in notifications.
void NotifyPluginsStart(EngineState& state);  // plugin/
void NotifyPluginsEnd(EngineState& state);    // plugin/

}  // namespace tarv
