// What the other subsystems call in sound: system sounds, the voice test of
// auto mode, the 30 ms housekeeping, the left click that ends a voice, the
// stop of a save load, and the MP3 level for the volume dialog.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "sound/audio_stream.h"

namespace tarv {

// A movie's sound: a voice of the mixer at the MP3 level, fed from a ring
// buffer. Write stereo float frames at 48 kHz into the returned stream
// (AudioStream::Write takes what fits and says how much; call it from one
// thread), call Finish after the last frame; StopMovieAudio ends it at once.
// The sound log writes it as route "movie".
std::shared_ptr<sound::AudioStream> StartMovieAudio(EngineState& state, std::string_view file_sjis);
void StopMovieAudio(EngineState& state);
// Whether the movie's sound still plays (its ring not yet drained).
bool MovieAudioPlaying(EngineState& state);
// The window menu's CD audio switch: off stops the track (keeping which
// one it was), on plays it again with its loop flag.
void SwitchCdAudio(EngineState& state, bool on);

// Plays a menu, selection, click or lookback sound once on effect channel
// 10 (nothing for an empty name; not while skipping or with sound off).
void PlaySystemSound(EngineState& state, std::string_view file);
// Plays a file once on an effect channel as `dwave` does (an empty name
// stops the channel).
void PlayEffectOnce(EngineState& state, int32_t channel, const std::string& file);
// Auto mode's question: the voice (the MP3 voice of `mv`, or the wave
// channel's one-shot and effect channel 0) has finished.
bool VoiceFinished(EngineState& state);
// Whether effect channel `channel` still plays a one-shot sound (a channel
// found finished is released).
bool EffectChannelPlayingOnce(EngineState& state, int32_t channel);
// The 30 ms timer's sound housekeeping.
void SoundHousekeeping(EngineState& state);
// A left click: stops the wave channel when it plays a `v` voice.
void StopVoiceOnClick(EngineState& state);
// Loading a save: stops loop-BGM, CD, music, MP3, the wave channel and the
// looping effect channels at once (one-shot effects play on).
void StopSoundForLoad(EngineState& state);
// The volume dialog's sliders (attenuations): voice for channel 0, effects
// for 1..197, the MP3 level for the MP3, loop-BGM and a movie's sound.
void ApplyDialogVolumes(EngineState& state, int32_t voice, int32_t effect, int32_t mp3,
                        int32_t mp3_base);
// After a load filled the music state (cdTrack/cdLoop, musicFile/musicLoop,
// waveFile/waveLoop, mp3File/mp3Loop with mp3OffsetFlag/mp3OffsetText,
// loopBgmIntro/loopBgmLoop): plays it again. The wave file only when it
// loops; nothing for empty names or a track of -1.
void RestartSavedSound(EngineState& state);
// The current MP3 level (what fades and ducking change) and setting it.
int32_t MusicAttenuation(EngineState& state);
void SetMusicAttenuation(EngineState& state, int32_t attenuation);

}  // namespace tarv
