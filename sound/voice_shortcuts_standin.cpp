// Stand-in until sound exists: voice shortcuts play nothing.
#include "sound/voice_shortcuts.h"

namespace tarv {

void PlayVoiceShortcut(EngineState& state, VoiceShortcut kind, std::string_view /*name*/) {
  if (kind == VoiceShortcut::WaveChannel) state.sound.voiceOnWave = 1;
  if (kind == VoiceShortcut::Mp3) state.sound.mp3IsVoice = 1;
}

}  // namespace tarv
