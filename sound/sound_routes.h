// The routes the sound commands drive: effect channels, the wave channel,
// music, CD tracks, MP3/BGM and loop-BGM, with the rules of when a sound is
// not started and how each stops.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"
#include "sound/voices.h"

namespace tarv::sound {

enum class EffectStart : uint8_t { Once, Loop, Load };

// Effect channel numbers outside 0..199 are a script error.
void CheckEffectChannel(EngineState& state, int32_t channel);
// The level a channel starts at: voice (0), effects (1..197), MP3 (198, 199).
int32_t ChannelAttenuation(EngineState& state, int32_t channel);
// dwave, dwaveloop, dwaveload (and dv, system sounds).
void PlayEffect(EngineState& state, int32_t channel, const std::string& name, EffectStart how);
// dwaveplay, dwaveplayloop.
void PlayLoadedEffect(EngineState& state, int32_t channel, bool loop);

// wave, waveloop (and v: `voice` sets voiceOnWave).
void PlayWave(EngineState& state, const std::string& name, bool loop, bool voice);
void StopWave(EngineState& state, StopReason reason);

// play, playonce: "*N" is CD track N, anything else a music file.
void PlayMusicOrTrack(EngineState& state, const std::string& text, bool loop);
void StopMusic(EngineState& state, StopReason reason);
// Stops CD-DA, fading over cdFadeOutMs unless `no_fade` or cdfadeoff.
void StopCd(EngineState& state, StopReason reason, bool no_fade);
// The number of CD tracks: the highest N of "cd/trackNN.*" in the title folder.
int32_t CdTrackCount();
// The CD route's level as an attenuation.
int32_t CdAttenuation(int32_t level);

struct Mp3Start {
  bool loop = false;
  int32_t restore = 0;        // the restore flag saves keep
  bool offsetPrefix = false;  // bgm, mp3loop: "(seconds)" before the name
  bool voice = false;         // mv
};
void StartMp3(EngineState& state, const std::string& text, const Mp3Start& how);
// Stops the MP3, fading out when mp3FadeOutMs is set and it is no voice.
void StopMp3(EngineState& state, StopReason reason);

void StartLoopBgm(EngineState& state, const std::string& intro, const std::string& loop);
void StopLoopBgm(EngineState& state, StopReason reason);

// At exit: the stop lines of every sound still playing.
void LogQuitStops(EngineState& state);

// A blocking fade of the given slots from one attenuation to another:
// `ms` (an eighth while skipping or with Ctrl held), in steps of one unit,
// handling window messages. `music` makes it the MP3 level.
void RunFade(EngineState& state, const int* slots, int count, int32_t from, int32_t to, int32_t ms,
             bool music);

}  // namespace tarv::sound
