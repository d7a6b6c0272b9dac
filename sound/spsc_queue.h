// A fixed-size single-producer single-consumer queue without locks: the
// audio callback takes commands from one and posts notices into another.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <utility>

namespace tarv::sound {

template <typename T, size_t N>
class SpscQueue {
  static_assert((N & (N - 1)) == 0, "N must be a power of two");

 public:
  // False when the queue is full (the item is left as it was).
  bool Push(T&& item) {
    size_t head = head_.load(std::memory_order_relaxed);
    size_t tail = tail_.load(std::memory_order_acquire);
    if (head - tail >= N) return false;
    slots_[head & (N - 1)] = std::move(item);
    head_.store(head + 1, std::memory_order_release);
    return true;
  }
  // False when the queue is empty.
  bool Pop(T& out) {
    size_t tail = tail_.load(std::memory_order_relaxed);
    size_t head = head_.load(std::memory_order_acquire);
    if (tail == head) return false;
    out = std::move(slots_[tail & (N - 1)]);
    tail_.store(tail + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, N> slots_{};
  std::atomic<size_t> head_{0};
  std::atomic<size_t> tail_{0};
};

}  // namespace tarv::sound
