/*
 * Drives the mixer and the streams behind it in one of two ways, picked once at construction. When
 * audio follows the platform's clock, AudioClockMoved renders, refills and ducks on the caller's
 * thread; otherwise the device pulls RenderAudio while a worker thread runs queued jobs, refills
 * streams and ducks about every 5 ms. The script thread and the worker meet through two
 * mutex-guarded lists, of jobs and of streams, and through the atomics for music levels and
 * loop-BGM state. Sound builds the system on its first call and copies in the levels already set
 * in the engine state.
 */
#include "sound/sound_system.h"

#include <chrono>
#include <cstdio>

#include "shell/platform/process_exit.h"
#include "sound/sound_routes.h"
#include "sound/volume_law.h"

namespace tarv::sound {
namespace {

constexpr uint32_t kFramesPerMs = kMixRate / 1000;
constexpr uint32_t kWorkerPassMs = 5;
constexpr uint32_t kRampFrames = 5 * kFramesPerMs;  // level changes glide over 5 ms

std::string AttField(int32_t attenuation) {
  return "att=" + std::to_string(attenuation);
}

}  // namespace

SoundSystem::SoundSystem(shell::Platform& platform)
    : platform_(platform), follows_clock_(platform.AudioFollowsClock()) {
  std::string error;
  device_open_ = platform_.OpenAudio(this, error);
  if (!device_open_) {
    std::fprintf(stderr, "tarv: no audio device (%s); playing without sound\n", error.c_str());
  }
  rendered_ms_ = platform_.Now();
  silent_origin_ms_ = rendered_ms_;
  // Room for 64 ms of two-channel samples, the largest piece the path without a device renders at
  // once.
  scratch_.resize(kFramesPerMs * 2 * 64);
  // Started last, because the loop reads the clock origin and the scratch buffer set above.
  if (!follows_clock_) worker_ = std::thread([this] { WorkerLoop(); });
}

SoundSystem::~SoundSystem() {
  platform_.CloseAudio();
  // If this wake-up slips in between the worker's check and its wait, the wait still times out
  // after 5 ms and the loop sees the flag.
  stopping_ = true;
  jobs_signal_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void SoundSystem::RenderAudio(float* out, uint32_t frames) {
  mixer_.Render(out, frames);
}

// The signed difference copes with a wrapping millisecond counter: going from 4294967295 to 1
// gives two steps, and a time already rendered gives none.
void SoundSystem::AudioClockMoved(uint32_t now) {
  // One millisecond at a time: the streams are topped up before each piece
  // and the worker's pass runs every 5 ms, as a thread of its own would.
  while (static_cast<int32_t>(now - rendered_ms_) > 0) {
    FillStreams();
    mixer_.Render(scratch_.data(), kFramesPerMs);
    ++rendered_ms_;
    if (rendered_ms_ % kWorkerPassMs == 0) WorkerStep(rendered_ms_);
  }
}

void SoundSystem::RunJob(std::function<void()> job) {
  if (follows_clock_) {
    job();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(jobs_mutex_);
    jobs_.push_back(std::move(job));
  }
  jobs_signal_.notify_one();
}

void SoundSystem::AddStream(std::shared_ptr<AudioStream> stream) {
  if (follows_clock_) stream->Fill();
  std::lock_guard<std::mutex> lock(streams_mutex_);
  streams_.push_back(std::move(stream));
}

void SoundSystem::FillStreams() {
  std::vector<std::shared_ptr<AudioStream>> streams;
  {
    std::lock_guard<std::mutex> lock(streams_mutex_);
    // A stream nobody else holds any more has been stopped.
    std::erase_if(streams_, [](const std::shared_ptr<AudioStream>& s) {
      return s.use_count() == 1 || s->Drained();
    });
    // Filling from a copy keeps the lock free, so AddStream need not wait for a decode.
    streams = streams_;
  }
  for (auto& s : streams) s->Fill();
}

void SoundSystem::WorkerLoop() {
  while (!stopping_) {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(jobs_mutex_);
        if (jobs_.empty()) break;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
      FillStreams();
    }
    FillStreams();
    uint32_t now = platform_.Now();
    if (!device_open_) {
      // Without a device the mixer still runs in real time, into nothing,
      // so that sounds end when they would have.
      uint64_t due = static_cast<uint64_t>(now - silent_origin_ms_) * kFramesPerMs;
      while (silent_frames_due_ < due) {
        // A 150 ms gap is rendered as 64, 64 and 22 ms.
        auto n = static_cast<uint32_t>(
            std::min<uint64_t>(due - silent_frames_due_, scratch_.size() / 2));
        mixer_.Render(scratch_.data(), n);
        silent_frames_due_ += n;
      }
    }
    WorkerStep(now);
    std::unique_lock<std::mutex> lock(jobs_mutex_);
    jobs_signal_.wait_for(lock, std::chrono::milliseconds(kWorkerPassMs),
                          [this] { return stopping_ || !jobs_.empty(); });
  }
}

void SoundSystem::WorkerStep(uint32_t now) {
  // The intro -> loop switch itself happens inside the mixer, sample-exact
  // (the housekeeping writes its line); the worker notices it, whether
  // ducking is on or not.
  if (loopBgmState.load() == 1 && loopGeneration.load() != 0 &&
      mixer_.ActiveGeneration(199) == loopGeneration.load()) {
    loopBgmState = 2;
  }
  if (bgmDownMode.load() && !fadeInProgress.load()) Duck(now);
}

void SoundSystem::Duck(uint32_t now) {
  int32_t base = 100 - musicBaseAttenuation.load();
  int32_t volume = 100 - musicAttenuation.load();
  bool voice = mixer_.ActiveGeneration(0) != 0;
  int32_t next = volume;
  if (voice && volume > base / 2) {
    if (now - last_duck_ms_ <= 8) return;
    // With base 100 and a voice on channel 0 the volume goes 100, 98, down to 50 and stays there,
    // with at least 9 ms between steps. Steps of 2 can land one below half: base 81 ends at 39.
    next = volume - 2;
    // Catches tiny bases: base 1 would step from 1 to -1, and gets 0 instead.
    if (next < base / 4) next = base / 2;
  } else if (!voice && volume != base) {
    if (now - last_duck_ms_ <= 8) return;
    next = volume + 2 > base ? base : volume + 2;
  } else {
    return;
  }
  last_duck_ms_ = now;
  int32_t from = 100 - volume, to = 100 - next;
  musicAttenuation = to;
  log_.Write(now, "mp3", -1, "duck", "from=" + std::to_string(from) + "\tto=" + std::to_string(to));
  const int slots[] = {kMp3Slot, 198, 199, kMovieSlot};
  for (int slot : slots) {
    // An MP3 that is itself a voice keeps its level.
    if (slot == kMp3Slot && mp3IsVoice.load()) continue;
    if (mixer_.ActiveGeneration(slot) == 0) continue;
    MixerCommand level;
    level.kind = MixerCommand::Kind::Level;
    level.slot = static_cast<int16_t>(slot);
    level.toAttenuation = to;
    level.rampFrames = kRampFrames;
    mixer_.Post(std::move(level));
    log_.Write(now, RouteName(slot), slot < kEffectChannelCount ? slot : -1, "level", AttField(to));
  }
}

SoundSystem& Sound(EngineState& state) {
  if (!state.sound.system) {
    auto system = std::make_shared<SoundSystem>(*state.platform);
    if (!state.sound.soundLogPath.empty() && !system->Log().Open(state.sound.soundLogPath)) {
      std::fprintf(stderr, "tarv: cannot create the sound log %s\n",
                   state.sound.soundLogPath.c_str());
    }
    system->musicAttenuation = state.sound.mp3BaseAttenuation;
    system->musicBaseAttenuation = state.sound.mp3BaseAttenuation;
    system->bgmDownMode = state.sound.bgmDownMode;
    state.sound.system = std::move(system);
    if (!state.sound.soundLogPath.empty()) {
      EngineState* engine = &state;
      // The cleanup holds a bare pointer, so the engine state must still exist when the process
      // exits.
      shell::RegisterExitCleanup([engine] { LogQuitStops(*engine); });
    }
  }
  return *state.sound.system;
}

}  // namespace tarv::sound
