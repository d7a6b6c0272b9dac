// MIDI music rendered by FluidSynth into the mixer, timed by the samples it
// renders (so it follows the virtual clock headless), with a General MIDI
// soundfont: TARV_SOUNDFONT when set, else Debian's TimGM6mb. Without a
// soundfont the music plays silent, as long as it would have played.
#pragma once

#include <memory>
#include <string>

#include "sound/audio_stream.h"
#include "sound/decoder.h"

namespace tarv::sound {

// The soundfont MIDI uses; empty when there is none.
std::string SoundfontPath();
// True when the bytes look like a standard MIDI file.
bool LooksLikeMidi(const std::vector<uint8_t>& bytes);
// A producer playing the MIDI file once or looping; the synthesiser is made
// on its first use (on the worker). `warn_no_soundfont` is called once when
// no soundfont is found.
std::unique_ptr<StreamProducer> MakeMidiProducer(SoundBytes bytes, bool loop);

}  // namespace tarv::sound
