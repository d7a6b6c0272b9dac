// The engine's mixer: every sound route is a voice of it (the 200 effect
// channels, the wave channel, music, MP3/BGM, CD tracks, movie audio). The
// script side posts commands (start, stop, level ramps); the audio thread
// renders and posts notices (a voice ended, a chained voice started). Gains
// follow the attenuation law and ramp sample by sample; the sum goes
// through a soft limiter.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "sound/audio_stream.h"
#include "sound/pcm_clip.h"
#include "sound/spsc_queue.h"

namespace tarv::sound {

inline constexpr int kEffectChannelCount = 200;
// Voice slots beyond the effect channels.
inline constexpr int kWaveSlot = 200;
inline constexpr int kMusicSlot = 201;
inline constexpr int kMp3Slot = 202;
inline constexpr int kCdSlot = 203;
inline constexpr int kMovieSlot = 204;
inline constexpr int kVoiceSlotCount = 208;

struct MixerCommand {
  enum class Kind : uint8_t { None, Start, Stop, Level };
  Kind kind = Kind::None;
  int16_t slot = 0;
  uint32_t generation = 0;
  // Start: the sound (a clip or a stream), whether it loops, its level, and
  // optionally a slot whose natural end starts it (gapless chaining).
  std::shared_ptr<const PcmClip> clip;
  std::shared_ptr<AudioStream> stream;
  bool loop = false;
  int16_t afterSlot = -1;
  // Start and Level: the attenuation to reach, over `rampFrames` frames
  // (Start: from `fromAttenuation`).
  double fromAttenuation = 0;
  double toAttenuation = 0;
  uint32_t rampFrames = 0;
};

struct MixerNotice {
  enum class Kind : uint8_t { None, Ended, Started, Released };
  Kind kind = Kind::None;
  int16_t slot = 0;
  uint32_t generation = 0;
  uint64_t frames = 0;  // Ended: frames played
  // What the voice held, handed back so that it is freed off the audio thread.
  std::shared_ptr<const PcmClip> clip;
  std::shared_ptr<AudioStream> stream;
};

// A soft limiter: the identity up to the knee, then a smooth curve that
// never passes 1.
float SoftLimit(float x);
inline constexpr float kLimiterKnee = 0.8f;

class Mixer {
 public:
  Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // Any thread but the audio thread; false when the queue is full.
  bool Post(MixerCommand&& command);
  // Any thread: from now on only a Start of this generation may start the
  // slot (a sound decoded late for a slot that was stopped meanwhile stays silent).
  void Expect(int slot, uint32_t generation) {
    expected_[static_cast<size_t>(slot)].store(generation, std::memory_order_release);
  }
  // The script thread: the next notice, false when there is none.
  bool TakeNotice(MixerNotice& out) { return notices_.Pop(out); }

  // The audio thread: renders `frames` interleaved stereo frames.
  void Render(float* out, size_t frames);

  // Lock-free reads for any thread: the generation a slot plays (0: silent).
  uint32_t ActiveGeneration(int slot) const {
    return active_[static_cast<size_t>(slot)].load(std::memory_order_acquire);
  }
  uint64_t FramesRendered() const { return rendered_.load(std::memory_order_acquire); }
  int ActiveVoices() const;

 private:
  struct Voice {
    bool active = false;
    bool armed = false;  // waits for `afterSlot` to end
    int16_t afterSlot = -1;
    uint32_t generation = 0;
    std::shared_ptr<const PcmClip> clip;
    std::shared_ptr<AudioStream> stream;
    bool loop = false;
    size_t position = 0;
    uint64_t played = 0;
    float gain = 1;
    float gainStep = 1;  // per-frame factor (or increment, near silence)
    bool linearRamp = false;
    uint32_t rampLeft = 0;
    float finalGain = 1;
  };
  void Apply(MixerCommand& command);
  void Release(Voice& voice, MixerNotice::Kind kind);
  void SetRamp(Voice& voice, double from, double to, uint32_t frames);
  // Mixes the voice into `out` from frame `offset`; returns the frame at
  // which it ended naturally, or -1.
  long MixVoice(Voice& voice, float* out, size_t offset, size_t frames);
  void RenderBlock(float* out, size_t frames);

  std::mutex post_mutex_;  // producers only; the audio thread never takes it
  SpscQueue<MixerCommand, 1024> commands_;
  SpscQueue<MixerNotice, 2048> notices_;
  std::array<Voice, kVoiceSlotCount> voices_;
  std::array<std::atomic<uint32_t>, kVoiceSlotCount> active_{};
  std::array<std::atomic<uint32_t>, kVoiceSlotCount> expected_{};
  std::atomic<uint64_t> rendered_{0};
  std::array<float, 2048> stream_buffer_{};
};

}  // namespace tarv::sound
