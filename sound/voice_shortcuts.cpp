// Voice shortcuts: "vname" on the wave channel, "dvname" on effect channel
// 0, "mvname" on the MP3 channel at the voice level.
#include "sound/voice_shortcuts.h"

#include "sound/sound_routes.h"

namespace tarv {

void PlayVoiceShortcut(EngineState& state, VoiceShortcut kind, std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  switch (kind) {
    case VoiceShortcut::WaveChannel:
      sound::PlayWave(state, "voice\\" + lower + ".wav", false, true);
      break;
    case VoiceShortcut::EffectChannel:
      sound::PlayEffect(state, 0, "voice\\" + lower + ".wav", sound::EffectStart::Once);
      break;
    case VoiceShortcut::Mp3: {
      sound::Mp3Start how;
      how.voice = true;
      how.restore = state.sound.restoreMp3;
      sound::StartMp3(state, "voice\\" + lower + ".mp3", how);
      break;
    }
  }
}

}  // namespace tarv
