// The sounds of the engine's own screens: click voices, selection, lookback
// and menu sounds, played as sound effects.
#pragma once

#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Plays the file as a sound effect; nothing when the name is empty.
void PlaySystemSound(EngineState& state, std::string_view file);
// The menu sound of that kind (menuselectvoice), if set.
void PlayMenuSound(EngineState& state, MenuSound which);

}  // namespace tarv
