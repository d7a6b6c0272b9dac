// Stand-ins until sound exists.
#include "engine/subsystem_hooks.h"

namespace tarv {

void RestoreSoundDefaults(EngineState& /*state*/) {}
void StopAllSound(EngineState& /*state*/, bool /*cd_fade_zero*/) {}

}  // namespace tarv
