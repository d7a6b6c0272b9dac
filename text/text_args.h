// Argument readers shared by the text commands.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"

namespace tarv {

// An expression argument preceded by a comma.
int32_t ReadNextNumber(EngineState& state);
// True when another argument follows on the statement (a comma).
bool MoreArguments(EngineState& state);

}  // namespace tarv
