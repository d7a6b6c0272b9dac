// Stand-in until plug-in libraries exist.
#include "engine/subsystem_hooks.h"

namespace tarv {

void NotifyPluginsStart(EngineState& /*state*/) {}
void NotifyPluginsEnd(EngineState& /*state*/) {}

}  // namespace tarv
