// The label log and the file log: names of labels passed and pictures shown.
#pragma once

#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Adds a label name (lower case) to the label log, once.
void NoteLabelPassed(EngineState& state, std::string_view lower_name);
// Adds a file name to the file log, once (compared without case, "/" as "\").
void NoteFileShown(EngineState& state, std::string_view name);
bool LabelLogged(const EngineState& state, std::string_view name);
bool FileLogged(const EngineState& state, std::string_view name);

}  // namespace tarv
