// The button sheet picture that btndef loads, which blt draws from.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// The picture btndef loaded, or null when there is none.
Surface* ButtonSheetPicture(EngineState& state);

}  // namespace tarv
