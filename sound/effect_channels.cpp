// Effect channels: dwave and its family, and the system sounds on channel 10.
#include "engine/script_error.h"
#include "shell/window/window_links.h"
#include "sound/sound.h"
#include "sound/sound_routes.h"

namespace tarv::sound {
namespace {

// An ordinary effect channel number, so system sounds pass through the same range check, refusals
// and effect level as a script's own effects.
constexpr int32_t kSystemSoundChannel = 10;

// Effects and the wave channel stay silent with sound off or while skipping
// (unless mode_wave_demo); the reason goes to the log.
const char* StartRefused(EngineState& state) {
  // When both reasons hold, this test comes first and the log says "soundoff".
  if (!SoundEnabled(state)) return "soundoff";
  if (state.text.skipMode && !state.sound.playDuringSkip) return "skipmode";
  return nullptr;
}

}  // namespace

// Valid channels are 0 to 199. The slots from 200 up (wave, music and so on) cannot be reached
// this way, and callers check before using the number to find a route.
void CheckEffectChannel(EngineState& state, int32_t channel) {
  if (channel < 0 || channel >= kEffectChannelCount) {
    ScriptError(state, "エラー", "チャンネル番号%dが範囲外です。", std::to_string(channel));
  }
}

// Channel 0 follows the voice level and 198 and 199 the music level; the rest, such as 10, follow
// the effect level.
int32_t ChannelAttenuation(EngineState& state, int32_t channel) {
  if (channel == 0) return state.sound.voiceAttenuation;
  if (channel >= 198) return MusicAttenuation(state);
  return state.sound.effectAttenuation;
}

void PlayEffect(EngineState& state, int32_t channel, const std::string& name, EffectStart how) {
  CheckEffectChannel(state, channel);
  // An empty name is handled before StartRefused, so it stops the channel even with sound off or
  // while skipping.
  if (name.empty()) {
    StopForEmptyName(state, channel);
    return;
  }
  std::string file = LogFileName(name);
  if (const char* refused = StartRefused(state)) {
    LogSkipped(state, channel, refused, file);
    return;
  }
  OpenedSound sound;
  std::string why;
  if (OpenSound(state, name, SoundUse::Effect, sound, why) == SoundOpen::Skipped) {
    LogSkipped(state, channel, why, file);
    return;
  }
  // Load passes false for both looping and the final flag; PlayLoadedEffect plays the sound later
  // and brings its own choice of looping.
  StartVoice(state, channel, std::move(sound), file, how == EffectStart::Loop,
             ChannelAttenuation(state, channel), how != EffectStart::Load);
}

void PlayLoadedEffect(EngineState& state, int32_t channel, bool loop) {
  CheckEffectChannel(state, channel);
  RouteVoice& r = Sound(state).Route(channel);
  if (!r.loaded) return;
  if (const char* refused = StartRefused(state)) {
    LogSkipped(state, channel, refused, r.file);
    return;
  }
  // The attenuation is worked out again here, so a level changed since loading takes effect.
  PlayLoadedVoice(state, channel, loop, ChannelAttenuation(state, channel));
}

void PlayWave(EngineState& state, const std::string& name, bool loop, bool voice) {
  state.sound.voiceOnWave = 0;
  if (name.empty()) {
    StopForEmptyName(state, kWaveSlot);
    // The remembered file and loop flag are cleared along with the stop, so they do not name a
    // sound that was ended on purpose.
    state.sound.waveFile.clear();
    state.sound.waveLoop = 0;
    return;
  }
  std::string file = LogFileName(name);
  if (const char* refused = StartRefused(state)) {
    LogSkipped(state, kWaveSlot, refused, file);
    return;
  }
  OpenedSound sound;
  std::string why;
  if (OpenSound(state, name, SoundUse::Wave, sound, why) == SoundOpen::Skipped) {
    LogSkipped(state, kWaveSlot, why, file);
    return;
  }
  // Recorded only once the file has opened; a refused or skipped start returns earlier and leaves
  // the previous values.
  state.sound.waveFile = name;
  state.sound.waveLoop = loop ? 1 : 0;
  // The wave channel has no level of its own.
  StartVoice(state, kWaveSlot, std::move(sound), file, loop, 0);
  // Set last, since the flag was cleared on entry: a start that returns early never marks a voice
  // for StopVoiceOnClick.
  if (voice) state.sound.voiceOnWave = 1;
}

void StopWave(EngineState& state, StopReason reason) {
  StopVoice(state, kWaveSlot, reason);
  state.sound.waveFile.clear();
  state.sound.waveLoop = 0;
}

}  // namespace tarv::sound

namespace tarv {

void PlaySystemSound(EngineState& state, std::string_view file) {
  // Without this return PlayEffect would take the empty name as a request to stop channel 10.
  if (file.empty()) return;
  sound::PlayEffect(state, sound::kSystemSoundChannel, std::string(file), sound::EffectStart::Once);
}

void PlayEffectOnce(EngineState& state, int32_t channel, const std::string& file) {
  sound::PlayEffect(state, channel, file, sound::EffectStart::Once);
}

// A query, so a bad channel gives false instead of a script error. The range and the sound system
// are tested before Route is used, and a looping sound counts as not playing once.
bool EffectChannelPlayingOnce(EngineState& state, int32_t channel) {
  if (channel < 0 || channel >= sound::kEffectChannelCount || !state.sound.system) return false;
  return sound::VoicePlaying(state, channel) && !sound::Sound(state).Route(channel).loops;
}

void StopVoiceOnClick(EngineState& state) {
  if (!state.sound.voiceOnWave) return;
  // Clearing the flag makes further clicks do nothing until PlayWave marks another voice.
  state.sound.voiceOnWave = 0;
  sound::StopVoice(state, sound::kWaveSlot, sound::StopReason::Click);
}

}  // namespace tarv
