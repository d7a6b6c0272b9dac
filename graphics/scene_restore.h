// Bringing the layers back after their tags and settings were restored (a
// loaded save): the pictures are loaded again from the tags.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// Remakes the background from its tag and reloads every standing picture
// and sprite (plain and extended) that has a tag, keeping the cell and alpha each holds; the
// whole screen is marked for the next display step.
void ReloadLayerPictures(EngineState& state);

}  // namespace tarv
