/*
 * Passes stereo frames from one producer thread to one mixer thread through a ring. The two
 * counters grow without wrapping: their difference is the fill level, and their remainder by the
 * capacity is the place in the ring. Each side stores only its own counter, which is why the
 * copying needs no lock.
 */
#include "sound/audio_stream.h"

#include <algorithm>
#include <cstring>

namespace tarv::sound {

AudioStream::AudioStream(std::unique_ptr<StreamProducer> producer, size_t capacity_frames)
    : producer_(std::move(producer)),
      ring_(capacity_frames * 2),
      capacity_(capacity_frames),
      scratch_(capacity_frames * 2) {}

AudioStream::AudioStream(size_t capacity_frames)
    : ring_(capacity_frames * 2), capacity_(capacity_frames) {}

size_t AudioStream::FreeFrames() const {
  // The acquire pairs with the release in Read: space is reused only after its samples were copied
  // out.
  uint64_t used =
      written_.load(std::memory_order_relaxed) - consumed_.load(std::memory_order_acquire);
  return capacity_ - static_cast<size_t>(used);
}

size_t AudioStream::Write(const float* frames_in, size_t frames) {
  size_t n = std::min(frames, FreeFrames());
  uint64_t w = written_.load(std::memory_order_relaxed);
  for (size_t done = 0; done < n;) {
    size_t at = static_cast<size_t>((w + done) % capacity_);
    // With capacity 8, position 6 and 5 frames, the runs are 2 frames at 6, then 3 at 0.
    size_t run = std::min(n - done, capacity_ - at);
    std::memcpy(&ring_[at * 2], frames_in + done * 2, run * 2 * sizeof(float));
    done += run;
  }
  written_.store(w + n, std::memory_order_release);
  return n;
}

void AudioStream::Fill() {
  if (!producer_ || finished_.load(std::memory_order_relaxed)) return;
  for (;;) {
    size_t space = FreeFrames();
    if (space == 0) return;
    bool looped = false;
    size_t made = producer_->Produce(scratch_.data(), space, looped);
    if (looped) {
      std::lock_guard<std::mutex> lock(loop_mutex_);
      // Recorded before Write moves the counter, so it names the first frame after the wrap.
      loop_points_.push_back(written_.load(std::memory_order_relaxed));
    }
    if (made == 0) {
      Finish();
      return;
    }
    Write(scratch_.data(), made);
  }
}

size_t AudioStream::Read(float* out, size_t frames) {
  uint64_t r = consumed_.load(std::memory_order_relaxed);
  uint64_t w = written_.load(std::memory_order_acquire);
  size_t n = static_cast<size_t>(std::min<uint64_t>(frames, w - r));
  for (size_t done = 0; done < n;) {
    size_t at = static_cast<size_t>((r + done) % capacity_);
    size_t run = std::min(n - done, capacity_ - at);
    std::memcpy(out + done * 2, &ring_[at * 2], run * 2 * sizeof(float));
    done += run;
  }
  consumed_.store(r + n, std::memory_order_release);
  return n;
}

bool AudioStream::Drained() const {
  // The finished flag is read first; once it is seen, the final written count is visible too.
  return finished_.load(std::memory_order_acquire) &&
         consumed_.load(std::memory_order_acquire) == written_.load(std::memory_order_acquire);
}

std::vector<uint64_t> AudioStream::LoopPoints() const {
  std::lock_guard<std::mutex> lock(loop_mutex_);
  return loop_points_;
}

}  // namespace tarv::sound
