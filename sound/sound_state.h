// State of the sound subsystem.
#pragma once

namespace tarv {

struct SoundState {
  int voiceOnWave = 0;
  int mp3IsVoice = 0;
};

}  // namespace tarv
