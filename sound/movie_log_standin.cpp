// Stand-in until the sound log exists: movie events are not recorded.
#include "sound/movie_log.h"

namespace tarv {

void LogMovieEvent(EngineState& /*state*/, std::string_view /*event*/, std::string_view /*file*/,
                   std::string_view /*reason*/) {}

}  // namespace tarv
