// State of the graphics subsystem: screen surfaces, layers, effects.
#pragma once

#include "graphics/surface.h"

namespace tarv {

struct GraphicsState {
  int32_t defaultTransMode = 0;
};

}  // namespace tarv
