// The --sound-log file: one tab-separated line per sound event,
// "MS ROUTE CHANNEL EVENT key=value...", written as it happens.
#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace tarv::sound {

class SoundLog {
 public:
  SoundLog() = default;
  ~SoundLog();
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;

  // Creates the log file; false when it cannot be written.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  // Writes one line; `channel` < 0 is written "-"; `fields` is the rest,
  // already joined with tabs ("file=a.wav\tloop=0").
  void Write(uint32_t ms, std::string_view route, int channel, std::string_view event,
             std::string_view fields = {});

 private:
  std::mutex mutex_;
  FILE* file_ = nullptr;
};

// The route name of a voice slot for the log ("se", "wave", ...).
std::string_view RouteName(int slot);

}  // namespace tarv::sound
