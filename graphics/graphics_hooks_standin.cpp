// Stand-ins for the graphics subsystem's start and reset steps.
#include "engine/subsystem_hooks.h"

namespace tarv {

void CreateScreenSurfaces(EngineState& /*state*/) {}
void ClearScreenTables(EngineState& /*state*/) {}
void ResetGraphicsForStory(EngineState& /*state*/) {}

}  // namespace tarv
