#include "shell/dialog/volume_link.h"

#include "sound/sound.h"

namespace tarv {

VolumeAttenuations CurrentVolumeAttenuations(const EngineState& state) {
  // Once sound plays, the sound subsystem holds the volumes.
  if (state.sound.system) {
    return VolumeAttenuations{state.sound.voiceAttenuation, state.sound.effectAttenuation,
                              MusicAttenuation(const_cast<EngineState&>(state))};
  }
  const DialogVolumes& v = state.dialogs.volumes;
  return VolumeAttenuations{v.voice, v.effect, v.mp3};
}

void ApplyVolumeSliders(EngineState& state, const VolumeAttenuations& levels, bool closing) {
  DialogVolumes& v = state.dialogs.volumes;
  v.voice = levels.voice;
  v.effect = levels.effect;
  v.mp3 = levels.mp3;
  // Effect channels 198 and 199 take the MP3 attenuation, channel 0 the
  // voice and 1..197 the effect attenuation; then the MP3 level is applied.
  bool voice_on_mp3 = state.sound.mp3IsVoice && !v.movieGraphActive;
  if (closing || !voice_on_mp3) v.mp3Base = v.mp3;
  ApplyDialogVolumes(state, levels.voice, levels.effect, levels.mp3, v.mp3Base);
}

}  // namespace tarv
