// Stand-in until bars and numbers exist.
#include "graphics/scene_seams.h"

namespace tarv {

void DrawBarsAndNumbers(EngineState& /*state*/, Surface& /*scene*/, const shell::Rect& /*region*/) {
}

}  // namespace tarv
