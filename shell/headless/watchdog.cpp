/*
 * Runs a thread that samples the virtual clock in short steps and compares it with real time from
 * the steady clock. Any change restarts the measurement; a full stall without one ends the process
 * from that thread. The mutex, condition variable and stop flag serve only to end the thread early
 * on destruction.
 */
#include "shell/headless/watchdog.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "shell/platform/process_exit.h"

namespace tarv::shell {

// thread_ is declared last, so everything Watch uses exists before it starts.
StallWatchdog::StallWatchdog(const std::atomic<uint64_t>& clock, uint32_t stall_ms)
    : clock_(clock), stall_ms_(stall_ms), thread_([this] { Watch(); }) {}

StallWatchdog::~StallWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // The thread uses this object's members and the referenced clock, so it must finish before they
  // go.
  thread_.join();
}

uint32_t StallWatchdog::ConfiguredStallMs() {
  constexpr uint32_t kDefault = 10000;
  const char* text = std::getenv("TARV_STALL_MS");
  if (!text || !*text) return kDefault;
  char* end = nullptr;
  unsigned long value = std::strtoul(text, &end, 10);
  // Trailing text, zero and values above one hour fall back to the default: "500" is accepted,
  // "10s" is not.
  if (*end != 0 || value == 0 || value > 3600000) return kDefault;
  return static_cast<uint32_t>(value);
}

void StallWatchdog::Watch() {
  using Clock = std::chrono::steady_clock;
  const auto stall = std::chrono::milliseconds(stall_ms_);
  // A tenth of the stall, so 10000 gives 1001 ms between samples. The added 1 keeps the step above
  // zero for stalls under 10 ms.
  const auto step = std::chrono::milliseconds(stall_ms_ / 10 + 1);
  uint64_t seen = clock_.load();
  Clock::time_point since = Clock::now();
  std::unique_lock<std::mutex> lock(mutex_);
  while (!wake_.wait_for(lock, step, [this] { return stop_; })) {
    uint64_t now = clock_.load();
    if (now != seen) {
      seen = now;
      since = Clock::now();
      continue;
    }
    if (Clock::now() - since >= stall) {
      std::fprintf(stderr,
                   "tarv: the clock stood still at %llu ms for %u ms of real time (a script loop "
                   "that never waits); the run ends\n",
                   static_cast<unsigned long long>(now), stall_ms_);
      ExitProcess(3);
    }
  }
}

}  // namespace tarv::shell
