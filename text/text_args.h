// Argument readers shared by the text commands.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"

namespace tarv {

// An expression argument preceded by a comma.
int32_t ReadNextNumber(EngineState& state);
// "#rrggbb" at the position, stepped over.
int32_t ReadColourArgument(EngineState& state);
// A "%" variable target; anything else is a syntax error naming the command.
int32_t& ReadNumericTarget(EngineState& state);
// True when another argument follows on the statement (a comma).
bool MoreArguments(EngineState& state);

}  // namespace tarv
