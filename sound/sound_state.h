// State of the sound subsystem: volumes, fade times, switches and the music
// state that saves store. The mixer, the device and the worker live in the
// SoundSystem it points to (sound/sound_system.h), made on first use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarv {

namespace sound {
class SoundSystem;
}

struct SoundState {
  // Attenuations (100 - volume). The current MP3 attenuation, which fades
  // and ducking change, is kept by the SoundSystem (MusicAttenuation).
  int32_t voiceAttenuation = 0;
  int32_t effectAttenuation = 0;
  int32_t mp3BaseAttenuation = 0;

  int32_t mp3FadeOutMs = 0;
  int32_t mp3FadeInMs = 0;
  int32_t cdFadeOutMs = 1000;
  int32_t bgmDownMode = 0;
  int32_t playDuringSkip = 0;  // mode_wave_demo
  int32_t nodv = 0;
  int voiceOnWave = 0;
  int mp3IsVoice = 0;

  // The music state that saves store.
  int32_t cdTrack = -1;
  int32_t cdLoop = 0;
  std::string musicFile;
  int32_t musicLoop = 0;
  std::string waveFile;
  int32_t waveLoop = 0;
  std::string mp3File;
  int32_t mp3Loop = 0;
  int32_t restoreMp3 = 0;
  std::string loopBgmIntro, loopBgmLoop;
  int32_t mp3OffsetFlag = 0;
  std::string mp3OffsetText;

  std::vector<std::string> soundPressPlugins;  // "library|extension", lower-cased
  int32_t cdLevel = 0xFFFF;                    // the CD route's software level, 0..65535
  int32_t cdRestoreLevel = -1;

  std::string soundLogPath;  // --sound-log
  std::shared_ptr<sound::SoundSystem> system;
};

}  // namespace tarv
