// Backlog pages put into sprites (logsp family) and the pictures of the
// lookback screen's markers.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// logsp / logsph (sprite, text, x, y) and, with `sized`, logsp2 / logsph2
// (… , glyph width, glyph height, pitch x, pitch y).
void BacklogSpriteCommand(EngineState& state, bool sized, bool visible);
// Loads the four marker pictures from their tags (a missing file gives a
// blank picture).
void LoadLookbackMarkers(EngineState& state);

}  // namespace tarv
