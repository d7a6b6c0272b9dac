// Stand-in until the archive index exists.
#include "engine/subsystem_hooks.h"

namespace tarv {

void PrepareArchives(EngineState& /*state*/) {}

}  // namespace tarv
