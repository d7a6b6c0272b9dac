#include "shell/dialog/volume_link.h"

#include "sound/sound.h"
#include "sound/sound_system.h"
#include "sound/voices.h"

namespace tarv {

VolumeAttenuations CurrentVolumeAttenuations(EngineState& state) {
  return VolumeAttenuations{state.sound.voiceAttenuation, state.sound.effectAttenuation,
                            MusicAttenuation(state)};
}

void ApplyVolumeSliders(EngineState& state, const VolumeAttenuations& levels, bool closing) {
  SoundState& s = state.sound;
  s.voiceAttenuation = levels.voice;
  s.effectAttenuation = levels.effect;
  // Channel 0 is the voice, 1..197 the effects; 198 and 199 follow the MP3
  // level below. Seam: channels the OGG plug-in owns take their level through
  // its Volume, and on a movement its channel 99 the MP3 level.
  for (int32_t channel = 0; channel <= 197; ++channel) {
    sound::SetVoiceLevel(state, channel, channel == 0 ? levels.voice : levels.effect);
  }
  if (s.mp3IsVoice) sound::SetVoiceLevel(state, sound::kMp3Slot, levels.voice);
  // While the MP3 channel plays a voice outside a movie, a movement keeps
  // the BGM's base level and sound; closing the dialog sets both.
  bool voice_on_mp3 = s.mp3IsVoice && !state.movie.graphActive;
  sound::SoundSystem& system = sound::Sound(state);
  if (closing || !voice_on_mp3) {
    s.mp3BaseAttenuation = levels.mp3;
    system.musicBaseAttenuation = levels.mp3;
    SetMusicAttenuation(state, levels.mp3);
  } else {
    system.musicAttenuation = levels.mp3;
  }
}

}  // namespace tarv
