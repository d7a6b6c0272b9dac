// Stand-in until the global-variable file exists: globals start at 0 and empty.
#include "engine/subsystem_hooks.h"

namespace tarv {

void LoadGlobalVariables(EngineState& state) {
  for (int32_t i = state.values.globalBoundary; i < kVariableCount; ++i) {
    if (i < 0) continue;
    state.values.numVars[i] = 0;
    state.values.strVars[i].clear();
  }
}

}  // namespace tarv
