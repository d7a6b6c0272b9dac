// Stand-ins until click traps and timers exist.
#include "text/text_display.h"

namespace tarv {

void TrapHook(EngineState& /*state*/) {}

void ClearClickTrap(EngineState& /*state*/) {}

}  // namespace tarv
