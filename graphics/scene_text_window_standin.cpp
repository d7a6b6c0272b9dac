// Stand-ins until the button layer and the system's window hiding exist:
// action strings do nothing.
#include "graphics/scene_seams.h"

namespace tarv {

bool SystemHidesWindowDecorations(const EngineState& /*state*/) {
  return false;
}
void RunSpriteActionString(EngineState& /*state*/, const std::string& /*text*/) {}

}  // namespace tarv
