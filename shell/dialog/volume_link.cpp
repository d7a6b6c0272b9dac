#include "shell/dialog/volume_link.h"

namespace tarv {

VolumeAttenuations CurrentVolumeAttenuations(const EngineState& state) {
  const DialogVolumes& v = state.dialogs.volumes;
  return VolumeAttenuations{v.voice, v.effect, v.mp3};
}

void ApplyVolumeSliders(EngineState& state, const VolumeAttenuations& levels, bool closing) {
  DialogVolumes& v = state.dialogs.volumes;
  v.voice = levels.voice;
  v.effect = levels.effect;
  v.mp3 = levels.mp3;
  // Seam: effect channels 198 and 199 take the MP3 attenuation, channel 0
  // the voice and 1..197 the effect attenuation, through the OGG plug-in for
  // the channels it owns; on a movement a plug-in channel 99 takes the MP3
  // level instead. Then the MP3 level is applied.
  bool voice_on_mp3 = state.sound.mp3IsVoice && !v.movieGraphActive;
  if (closing || !voice_on_mp3) v.mp3Base = v.mp3;
}

}  // namespace tarv
