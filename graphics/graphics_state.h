// State of the graphics subsystem: screen surfaces, layers, effects.
#pragma once

#include "graphics/effect_state.h"
#include "graphics/scene_state.h"
#include "graphics/surface.h"

namespace tarv {

struct GraphicsState {
  int32_t defaultTransMode = 0;
  SceneState scene;
  EffectState effects;
};

}  // namespace tarv
