// The movie on screen: where it is shown and how it plays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tarv {

class MoviePlayback;

struct MovieState {
  int32_t shown = 0;        // a movie is on screen
  int32_t graphActive = 0;  // an mpegplay or movie movie exists
  int32_t click = 0, loop = 0, async = 0;
  int32_t ended = 0;     // an asynchronous movie has played to its end
  std::string name;      // the file as the script named it
  std::string tempCopy;  // the archive entry copied out for playback; deleted at its end
  std::shared_ptr<MoviePlayback> playback;
};

}  // namespace tarv
