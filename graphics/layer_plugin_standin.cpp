// Stand-ins until layer plug-ins exist.
#include "graphics/scene_seams.h"

namespace tarv {

void DrawLayerSprite(EngineState& /*state*/, int32_t /*layer*/, Surface& /*scene*/,
                     const shell::Rect& /*region*/) {}
bool TickLayerPlugin(EngineState& /*state*/, int32_t /*layer*/, uint32_t /*now*/) {
  return false;
}

}  // namespace tarv
