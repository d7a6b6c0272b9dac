// The interpreter's inner loop.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Runs statement after statement from the position. Returns when, after a
// statement, reloadRequested or quitRequested is set, or (definition mode
// only) after the command that set defineFinished.
void RunStatements(EngineState& state, bool definition_mode);

// Runs the built-in command, user command or voice shortcut of that name.
void DispatchCommand(EngineState& state, std::string_view name);

// Appends a number in full-width digits ("－" for a negative value).
void AppendFullWidthNumber(std::string& out, int32_t value);

}  // namespace tarv
