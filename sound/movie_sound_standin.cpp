// Stand-in until the mixer takes sound fed from outside: movies play
// without their sound.
#include "sound/movie_sound.h"

namespace tarv {

bool MovieSoundAvailable(EngineState& /*state*/) {
  return false;
}

std::shared_ptr<sound::AudioStream> StartMovieSound(EngineState& /*state*/,
                                                    std::string_view /*name*/) {
  return nullptr;
}

void StopMovieSound(EngineState& /*state*/, std::string_view /*reason*/) {}

}  // namespace tarv
