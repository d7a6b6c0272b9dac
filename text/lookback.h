// The lookback screen: the committed pages shown again in the text window,
// newest first, paged with the wheel, the keys or the markers.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// Shows the lookback screen until the player closes it; 1 when it was
// shown, 0 when there was no committed page (the menu's refuse sound plays).
int32_t OpenLookback(EngineState& state);

}  // namespace tarv
