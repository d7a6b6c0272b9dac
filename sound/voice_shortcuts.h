// Voice shortcuts: statements such as "vtitle" that play voice files.
#pragma once

#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

enum class VoiceShortcut {
  WaveChannel,    // "v" + name: voice\name.wav on the wave channel
  EffectChannel,  // "dv" + name: voice\name.wav on effect channel 0
  Mp3,            // "mv" + name: voice\name.mp3 on the MP3 channel
};

void PlayVoiceShortcut(EngineState& state, VoiceShortcut kind, std::string_view name);

}  // namespace tarv
