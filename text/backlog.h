// The backlog as the text display feeds it: the current page's text and the
// committed pages. (The lookback screen that shows them is separate.)
#pragma once

#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Adds bytes to the current page when lookback logging is on.
void LogPageText(EngineState& state, std::string_view bytes);
// Moves the current page (with its tag) into the store and starts a new one.
void CommitPageToBacklog(EngineState& state);
// Empties the store, the current page and its tag.
void ClearBacklog(EngineState& state);

}  // namespace tarv
