#include "engine/subsystem_hooks.h"

namespace tarv {

void ApplyGameCommand(EngineState& /*state*/) {}

}  // namespace tarv
