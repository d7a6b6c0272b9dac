// A movie's sound on the mixer, at the MP3 level.
#pragma once

#include <memory>
#include <string_view>

#include "engine/engine_state.h"
#include "sound/audio_stream.h"

namespace tarv {

// Whether movies can play sound (the mixer takes fed sound).
bool MovieSoundAvailable(EngineState& state);
// Starts the movie's sound; frames written into the stream play at the
// mixer's rate. Null when it cannot play. The sound route logs the sound's
// start and its end.
std::shared_ptr<sound::AudioStream> StartMovieSound(EngineState& state, std::string_view name);
// Stops the movie's sound at once; `reason` is what the log records.
void StopMovieSound(EngineState& state, std::string_view reason);

}  // namespace tarv
