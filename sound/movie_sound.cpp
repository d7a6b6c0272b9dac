/*
 * Connects movies to the mixer: starting goes through StartMovieAudio, stopping ends the voice in
 * the movie slot.
 */
#include "sound/movie_sound.h"

#include "sound/mixer.h"
#include "sound/sound.h"
#include "sound/voices.h"

namespace tarv {

bool MovieSoundAvailable(EngineState& /*state*/) {
  return true;
}

std::shared_ptr<sound::AudioStream> StartMovieSound(EngineState& state, std::string_view name) {
  return StartMovieAudio(state, name);
}

void StopMovieSound(EngineState& state, std::string_view reason) {
  // Stays in force for any text not matched below, such as "error".
  sound::StopReason why = sound::StopReason::Command;
  if (reason == "click") why = sound::StopReason::Click;
  if (reason == "reset") why = sound::StopReason::Reset;
  if (reason == "quit") why = sound::StopReason::Quit;
  sound::StopVoice(state, sound::kMovieSlot, why);
}

}  // namespace tarv
