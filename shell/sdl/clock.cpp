// The real millisecond clock. A sleep wakes at every scripted event that
// falls inside it, so events are queued (and screenshots taken) on time.
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {

void SdlPlatform::Sleep(uint32_t milliseconds) {
  // As in the headless clock: a sleep in an input wait may release an
  // `idle` or end a run whose events are used up.
  if (player_) player_->PlayUntil(Elapsed(), *this);
  EndRunIfInputUsedUp();
  uint64_t target = Elapsed() + milliseconds;
  if (player_) {
    for (std::optional<uint64_t> due = player_->NextDue(); due && *due <= target;
         due = player_->NextDue()) {
      uint64_t now = Elapsed();
      if (*due > now) SDL_Delay(static_cast<uint32_t>(*due - now));
      player_->PlayUntil(Elapsed(), *this);
    }
  }
  uint64_t now = Elapsed();
  if (target > now) SDL_Delay(static_cast<uint32_t>(target - now));
}

}  // namespace tarv::shell
