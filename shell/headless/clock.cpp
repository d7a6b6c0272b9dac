// The headless virtual clock: a sleep moves it by exactly the time asked,
// stopping on the way at every scripted event that falls inside.
#include <cstdio>

#include "shell/headless/headless_backend.h"
#include "shell/platform/process_exit.h"

namespace tarv::shell {

void HeadlessPlatform::Sleep(uint32_t milliseconds) {
  uint64_t now = clock_.load();
  // An engine that sleeps in an input wait may be waiting with nothing left
  // to take: that releases an `idle`, or ends a run whose events are used up.
  if (player_) player_->PlayUntil(now, *this);
  EndRunIfInputUsedUp();
  uint64_t target = now + milliseconds;
  uint64_t stop = target < options_.limitMs ? target : options_.limitMs;
  if (player_) {
    // A sleep that crosses an event's time is split there, so the event is
    // queued (and a screenshot taken) at that very time.
    for (std::optional<uint64_t> due = player_->NextDue(); due && *due <= stop;
         due = player_->NextDue()) {
      if (*due > now) {
        now = *due;
        SetClock(now);
      }
      player_->PlayUntil(now, *this);
    }
  }
  if (target > options_.limitMs) {
    SetClock(options_.limitMs);
    std::fprintf(stderr, "tarv: the run reached --limit-ms %u\n", options_.limitMs);
    ExitProcess(3);
  }
  SetClock(target);
}

bool HeadlessPlatform::OpenAudio(AudioRenderer* renderer, std::string& /*error*/) {
  audio_ = renderer;
  return true;
}

void HeadlessPlatform::SetClock(uint64_t now) {
  clock_.store(now);
  if (audio_) audio_->AudioClockMoved(static_cast<uint32_t>(now));
}

}  // namespace tarv::shell
