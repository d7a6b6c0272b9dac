// The seam to effect plug-in libraries (effect type 99).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Calls the library's "Effect" function over the area (inclusive corners,
// inside the screen) with the parameter text and duration; false when the
// library or its function cannot be had.
[[nodiscard]] bool CallEffectPlugin(EngineState& state, std::string_view library,
                                    std::string_view parameters, const DirtyRect& area,
                                    int32_t duration);

}  // namespace tarv
