// The definition-block commands that build the window menu.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

void CommandResetmenu(EngineState& state);
void CommandInsertmenu(EngineState& state);
void CommandDeletemenu(EngineState& state);
void CommandKillmenu(EngineState& state);

}  // namespace tarv
