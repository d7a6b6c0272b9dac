// Action strings: the small language of extended buttons (exbtn) and spstr
// that hides, moves and shows sprites, picks their cells and plays sounds.
#pragma once

#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Sound-effect channels an action string may name (0 .. kActionSoundChannels-1).
inline constexpr int32_t kActionSoundChannels = 200;

// Runs the action string: "C" n[-m] hides, "M" n,x,y moves and shows,
// "P" n[,c] shows a cell, "S" n,(file) plays a sound effect. Every change
// marks the sprite's area dirty; the caller refreshes. A malformed string
// is a script error.
void RunAction(EngineState& state, std::string_view action);

}  // namespace tarv
