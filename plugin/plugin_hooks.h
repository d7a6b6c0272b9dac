// The plug-in calls other parts of the engine make: layer drawing and timers
// (composition and the periodic step) and effect type 99.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// The commands of the plug-in family, one list per file.
void ExecDll(EngineState& state);       // exec_dll: plugin/script_plugins.cpp
void SetLayer(EngineState& state);      // setlayer: plugin/layer_plugins.cpp
void LayerMessage(EngineState& state);  // layermessage: plugin/layer_plugins.cpp

}  // namespace tarv
