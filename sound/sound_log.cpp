/*
 * Formats sound events as tab-separated lines and writes them to a file. Until Open succeeds,
 * Write returns without doing anything.
 */
#include "sound/sound_log.h"

#include "sound/mixer.h"

namespace tarv::sound {

SoundLog::~SoundLog() {
  if (file_) std::fclose(file_);
}

bool SoundLog::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void SoundLog::Write(uint32_t ms, std::string_view route, int channel, std::string_view event,
                     std::string_view fields) {
  if (!file_) return;
  std::string line = std::to_string(ms);
  line += '\t';
  line += route;
  line += '\t';
  line += channel < 0 ? std::string("-") : std::to_string(channel);
  line += '\t';
  line += event;
  if (!fields.empty()) {
    line += '\t';
    line += fields;
  }
  line += '\n';
  // The line is built before locking, so the lock covers only the file access and lines from
  // different threads can't mix.
  std::lock_guard<std::mutex> lock(mutex_);
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
}

// Slots below kEffectChannelCount are effect channels; any slot not named here, negative ones
// included, counts as "movie".
std::string_view RouteName(int slot) {
  if (slot >= 0 && slot < kEffectChannelCount) return "se";
  switch (slot) {
    case kWaveSlot:
      return "wave";
    case kMusicSlot:
      return "music";
    case kMp3Slot:
      return "mp3";
    case kCdSlot:
      return "cd";
    default:
      return "movie";
  }
}

}  // namespace tarv::sound
