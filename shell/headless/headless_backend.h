// The headless backend's class, shared by its files: the virtual clock
// (clock.cpp) and the rest (headless_platform.cpp).
#pragma once

#include <atomic>
#include <memory>
#include <optional>

#include "shell/headless/events.h"
#include "shell/headless/headless_platform.h"
#include "shell/headless/watchdog.h"

namespace tarv::shell {

class HeadlessPlatform final : public Platform, private EventSink {
 public:
  HeadlessPlatform(const HeadlessOptions& options, std::optional<EventPlayer> player);

  // The virtual clock: 0 at start, moved only by Sleep.
  uint32_t Now() override { return static_cast<uint32_t>(clock_.load()); }
  void Sleep(uint32_t milliseconds) override;

  void PumpInput() override;
  void PointerPosition(int32_t& x, int32_t& y) const override;
  void MovePointer(int32_t x, int32_t y) override;
  void EnteringInputWait(InputWait kind) override;
  void LeavingInputWait() override;

  // Sound follows the virtual clock: no device, the renderer is told of
  // every move of the clock (clock.cpp).
  bool OpenAudio(AudioRenderer* renderer, std::string& error) override;
  void CloseAudio() override { audio_ = nullptr; }
  bool AudioFollowsClock() const override { return true; }

 private:
  // EventSink
  void QueueInput(const Message& message) override;
  void TakeScreenshot(const std::string& name) override;
  void QueueQuit() override;
  void QueueAnswer(bool yes) override { QueueScriptedAnswer(yes); }
  bool InputPending() const override { return !OnlyTimerTicksQueued(queue_); }

  // Moves the clock and tells the audio renderer.
  void SetClock(uint64_t now);

  // Ends the run (status 0) when the engine waits for input and every
  // scripted event has been played and taken.
  void EndRunIfInputUsedUp();

  HeadlessOptions options_;
  std::optional<EventPlayer> player_;  // none: no event file
  std::atomic<uint64_t> clock_{0};
  AudioRenderer* audio_ = nullptr;
  int32_t pointer_x_ = 0, pointer_y_ = 0;
  StallWatchdog watchdog_;
};

}  // namespace tarv::shell
