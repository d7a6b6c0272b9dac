// The label table and the two operations every jump uses.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Fills the label table from the script text; duplicates and overflow are
// script errors.
void BuildLabelTable(EngineState& state);
// Reads a label reference ("*name", or a string expression starting with
// "*") at the position and steps past it.
void ReadLabelName(EngineState& state, std::string& out);
// Index of the first label with this (lower-case) name, or -1.
int32_t FindLabel(const EngineState& state, std::string_view lower_name);
// Moves the position to the label; an unknown label is a script error.
void JumpToLabel(EngineState& state, std::string_view name);

}  // namespace tarv
