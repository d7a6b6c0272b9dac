// Composing the layers into SceneBuffer.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// Composes the scene into SceneBuffer. With an area (inclusive corners) the
// region composed starts at its top-left corner and is right - left + 2 by
// bottom - top + 2 pixels, cut at the screen; without one, the whole screen.
void RefreshScene(EngineState& state, const DirtyRect* area);
// RefreshScene over DirtyRect.
void RefreshDirty(EngineState& state);

}  // namespace tarv
