// A voice's sound fed through a ring buffer: a producer (a decoder, the
// MIDI synthesiser, or a movie's audio written from outside) fills it on a
// worker, the mixer drains it on the audio thread without locks.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tarv::sound {

// Makes the frames of a stream on demand (stereo float at the mixer's rate).
class StreamProducer {
 public:
  virtual ~StreamProducer() = default;
  // Writes up to `frames` frames to `out` and returns how many; 0 means the
  // stream has ended. `looped` is set when the sound wrapped to its start
  // before the first frame written (a looping stream).
  virtual size_t Produce(float* out, size_t frames, bool& looped) = 0;
};

class AudioStream {
 public:
  // A stream made by `producer`, buffering up to `capacity_frames`.
  AudioStream(std::unique_ptr<StreamProducer> producer, size_t capacity_frames);
  // A stream written from outside with Write and Finish (movie audio).
  explicit AudioStream(size_t capacity_frames);
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Producer side (one thread at a time): tops the ring up from the producer.
  void Fill();
  // Producer side for streams without a producer: copies up to `frames`
  // frames in and returns how many fitted.
  size_t Write(const float* frames_in, size_t frames);
  // No more frames will come; the voice ends once the ring is drained.
  void Finish() { finished_.store(true, std::memory_order_release); }

  // Mixer side: takes up to `frames` frames; returns how many it took.
  size_t Read(float* out, size_t frames);
  // The producer has ended and every frame was taken.
  bool Drained() const;
  // Frames the mixer has taken so far.
  uint64_t FramesConsumed() const { return consumed_.load(std::memory_order_acquire); }

  // The stream positions (in frames) at which a looping stream wrapped.
  std::vector<uint64_t> LoopPoints() const;

 private:
  size_t FreeFrames() const;
  std::unique_ptr<StreamProducer> producer_;
  std::vector<float> ring_;  // interleaved stereo
  size_t capacity_;
  std::atomic<uint64_t> written_{0};
  std::atomic<uint64_t> consumed_{0};
  std::atomic<bool> finished_{false};
  mutable std::mutex loop_mutex_;  // producer side and the script thread only
  std::vector<uint64_t> loop_points_;
  std::vector<float> scratch_;
};

}  // namespace tarv::sound
