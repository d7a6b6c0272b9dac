// Movies as the rest of the engine sees them.
#pragma once

#include "engine/engine_state.h"

namespace tarv {

// The 30 ms timer's part: an asynchronous movie shows its next frame and,
// when it loops, starts again at its end.
void PollAsyncMovie(EngineState& state);
// Stops and releases an asynchronous movie (movie "stop", closing the
// window); `reason` is what the sound log records.
void ReleaseMovie(EngineState& state, const char* reason);

// While alive, a movie on screen is paused and hidden (around a display
// switch); it is shown and runs on afterwards, whether the switch worked or not.
class MoviePausedForSwitch {
 public:
  explicit MoviePausedForSwitch(EngineState& state);
  ~MoviePausedForSwitch();
  MoviePausedForSwitch(const MoviePausedForSwitch&) = delete;
  MoviePausedForSwitch& operator=(const MoviePausedForSwitch&) = delete;

 private:
  EngineState& state_;
  bool paused_ = false;
};

}  // namespace tarv
