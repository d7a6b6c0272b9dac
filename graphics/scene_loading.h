// Loading a layer's picture from its image tag.
#pragma once

#include <string>

#include "engine/engine_state.h"

namespace tarv {

// Loads the tag into the surface (nothing when the tag is unchanged);
// true when the surface holds pixels afterwards.
bool LoadScenePicture(EngineState& state, Surface& surface, const std::string& tag);

}  // namespace tarv
