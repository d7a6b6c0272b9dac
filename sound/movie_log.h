// What the sound log records of movies (route "movie").
#pragma once

#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// `event` is "start", "end", "stop" or "skipped"; `reason` is empty or the
// reason of a stop or skip ("click", "reset", "quit", "command", "error").
void LogMovieEvent(EngineState& state, std::string_view event, std::string_view file,
                   std::string_view reason = {});

}  // namespace tarv
