// Stand-in until the system's window hiding exists.
#include "graphics/scene_seams.h"

namespace tarv {

bool SystemHidesWindowDecorations(const EngineState& /*state*/) {
  return false;
}

}  // namespace tarv
