// Stand-ins until extended sprites, bars and numbers exist.
#include "graphics/scene_seams.h"

namespace tarv {

void DrawExtendedSprites(EngineState& /*state*/, Surface& /*scene*/,
                         const shell::Rect& /*region*/) {}
void DrawBarsAndNumbers(EngineState& /*state*/, Surface& /*scene*/, const shell::Rect& /*region*/) {
}

}  // namespace tarv
