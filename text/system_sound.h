// The sounds of the engine's own screens: click voices, selection, lookback
// and menu sounds, played through the sound subsystem's system sound.
#pragma once

#include "engine/engine_state.h"
#include "sound/sound.h"

namespace tarv {

// The menu sound of that kind (menuselectvoice), if set.
void PlayMenuSound(EngineState& state, MenuSound which);

}  // namespace tarv
