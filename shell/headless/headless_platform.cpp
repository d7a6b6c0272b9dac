#include "shell/headless/headless_platform.h"

#include <cstdio>

#include "shell/headless/headless_backend.h"
#include "shell/headless/screenshot.h"
#include "shell/platform/process_exit.h"

namespace tarv::shell {

HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& options,
                                   std::optional<EventPlayer> player)
    : options_(options),
      player_(std::move(player)),
      watchdog_(clock_, StallWatchdog::ConfiguredStallMs()) {}

void HeadlessPlatform::PumpInput() {
  if (player_) player_->PlayUntil(clock_.load(), *this);
  PostTimerTickIfDue();
}

void HeadlessPlatform::PointerPosition(int32_t& x, int32_t& y) const {
  x = pointer_x_;
  y = pointer_y_;
}

// The engine moving the pointer makes a pointer move, as a real warp does.
void HeadlessPlatform::MovePointer(int32_t x, int32_t y) {
  pointer_x_ = x;
  pointer_y_ = y;
  Platform::MovePointer(x, y);
}

void HeadlessPlatform::EnteringInputWait(InputWait kind) {
  if (!player_) {
    // No event file: a click wait is answered by a left release a moment
    // later, so a story of text plays through; any other wait ends the run.
    if (kind != InputWait::ClickWait) ExitProcess(0);
    Sleep(5);
    Message up;
    up.kind = MessageKind::ButtonUp;
    up.button = MouseButton::Left;
    up.x = pointer_x_;
    up.y = pointer_y_;
    queue_.Post(up);
    return;
  }
  player_->EnteringInputWait(clock_.load(), *this);
  EndRunIfInputUsedUp();
}

void HeadlessPlatform::LeavingInputWait() {
  if (player_) player_->LeavingInputWait();
}

void HeadlessPlatform::EndRunIfInputUsedUp() {
  shell::EndRunIfInputUsedUp(player_, queue_);
}

void HeadlessPlatform::QueueInput(const Message& message) {
  if (message.kind == MessageKind::PointerMove) {
    pointer_x_ = message.x;
    pointer_y_ = message.y;
  }
  queue_.Post(message);
}

void HeadlessPlatform::TakeScreenshot(const std::string& name) {
  WriteScreenshot(PictureWithVideo(), options_.screenshotDir, name);
}

void HeadlessPlatform::QueueQuit() {
  // Headless message boxes answer yes, so the close confirmation does too.
  Message close;
  close.kind = MessageKind::Close;
  queue_.Post(close);
}

std::unique_ptr<Platform> CreateHeadlessPlatform(const HeadlessOptions& options) {
  std::optional<EventPlayer> player;
  if (!options.eventsFile.empty()) {
    std::vector<ScriptedEvent> events;
    std::string error;
    if (!LoadEventFile(options.eventsFile, events, error)) {
      std::fprintf(stderr, "tarv: %s\n", error.c_str());
      return nullptr;
    }
    player.emplace(std::move(events));
  }
  return std::make_unique<HeadlessPlatform>(options, std::move(player));
}

}  // namespace tarv::shell
