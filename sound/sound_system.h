// The running sound system: the mixer, the audio device it plays on, the
// worker that decodes and feeds streams (`SoundWorker`: also the loop-BGM
// switch and ducking), the sound log, and what each route plays. With a
// real clock the device pulls the mixer and the worker is a thread; with the
// headless virtual clock both are stepped from the clock, so every run gives
// the same events.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine_state.h"
#include "shell/platform/platform.h"
#include "sound/mixer.h"
#include "sound/sound_log.h"

namespace tarv::sound {

// A clip decoded on the worker: ready once `ready` is set.
struct ClipHolder {
  std::mutex mutex;
  std::shared_ptr<const PcmClip> clip;
  bool ready = false;
  uint32_t LengthMs() {
    std::lock_guard<std::mutex> lock(mutex);
    return clip ? clip->LengthMs() : 0;
  }
};

// What the script side knows of one voice slot (script thread only).
struct RouteVoice {
  bool playing = false;  // from the moment its command returns until its end is noticed
  bool loaded = false;   // effect channels: a sound is loaded
  bool loops = false;
  bool chained = false;  // waits for another slot's sound to end (loop-BGM's loop)
  uint32_t generation = 0;
  std::string file;  // as the log writes it
  uint32_t startMs = 0;
  std::shared_ptr<ClipHolder> clip;
  std::shared_ptr<AudioStream> stream;
  uint64_t loopsLogged = 0;
  int32_t ownAttenuation = -1;  // chvol: until the channel next starts
  int32_t attenuation = 0;      // the level it plays at
};

class SoundSystem final : public shell::AudioRenderer {
 public:
  explicit SoundSystem(shell::Platform& platform);
  ~SoundSystem() override;
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // shell::AudioRenderer
  void RenderAudio(float* out, uint32_t frames) override;
  void AudioClockMoved(uint32_t now) override;

  Mixer& GetMixer() { return mixer_; }
  SoundLog& Log() { return log_; }
  RouteVoice& Route(int slot) { return routes_[static_cast<size_t>(slot)]; }
  uint32_t Now() { return platform_.Now(); }
  uint32_t NextGeneration() { return ++generation_; }
  bool FollowsClock() const { return follows_clock_; }

  // Runs a job on the worker, in order (at once when following the clock).
  void RunJob(std::function<void()> job);
  // Keeps the stream filled until nothing else holds it.
  void AddStream(std::shared_ptr<AudioStream> stream);

  // Shared with the worker, which reads them without a lock.
  std::atomic<int32_t> musicAttenuation{0};  // the current MP3 level (ducked, faded)
  std::atomic<int32_t> musicBaseAttenuation{0};
  std::atomic<int32_t> bgmDownMode{0};
  std::atomic<int32_t> fadeInProgress{0};
  std::atomic<int32_t> mp3IsVoice{0};
  std::atomic<int32_t> loopBgmState{0};  // 0 none, 1 intro, 2 loop
  std::atomic<uint32_t> loopIntroStartMs{0};
  std::atomic<uint32_t> loopGeneration{0};  // the loop voice on channel 199

 private:
  void WorkerLoop();
  // The worker's 5 ms pass: the loop-BGM switch and ducking.
  void WorkerStep(uint32_t now);
  void Duck(uint32_t now);
  void FillStreams();

  shell::Platform& platform_;
  bool follows_clock_ = false;
  bool device_open_ = false;
  Mixer mixer_;
  SoundLog log_;
  std::vector<RouteVoice> routes_{kVoiceSlotCount};
  uint32_t generation_ = 0;

  // Clock-following rendering.
  uint32_t rendered_ms_ = 0;
  std::vector<float> scratch_;

  // The worker thread (real clock).
  std::thread worker_;
  std::atomic<bool> stopping_{false};
  std::mutex jobs_mutex_;
  std::condition_variable jobs_signal_;
  std::deque<std::function<void()>> jobs_;
  std::mutex streams_mutex_;
  std::vector<std::shared_ptr<AudioStream>> streams_;
  uint32_t last_duck_ms_ = 0;
  uint64_t silent_frames_due_ = 0;  // no device: frames rendered into nothing
  uint32_t silent_origin_ms_ = 0;
};

// The engine's sound system, made (and the device opened) on first use.
SoundSystem& Sound(EngineState& state);
// The system when it exists, else null.
inline SoundSystem* SoundIfStarted(EngineState& state) {
  return state.sound.system.get();
}

}  // namespace tarv::sound
