// Ends a headless run whose virtual clock stands still: a script loop that
// never waits would otherwise run for ever.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tarv::shell {

class StallWatchdog {
 public:
  // Watches `clock`; when it has not moved for `stall_ms` of real time,
  // says so on standard error and ends the process with status 3.
  StallWatchdog(const std::atomic<uint64_t>& clock, uint32_t stall_ms);
  ~StallWatchdog();
  StallWatchdog(const StallWatchdog&) = delete;
  StallWatchdog& operator=(const StallWatchdog&) = delete;

  // The stall time: 10 s, or TARV_STALL_MS when set (for tests).
  static uint32_t ConfiguredStallMs();

 private:
  void Watch();

  const std::atomic<uint64_t>& clock_;
  uint32_t stall_ms_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace tarv::shell
