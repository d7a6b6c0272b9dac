// In-process runs driven by an event script (the event-file language of the
// headless backend) on a virtual clock: clicks, keys, wheel and answers at
// the engine's input waits, pictures taken at `screenshot` events.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/dialog/dialog_model.h"
#include "shell/headless/events.h"
#include "tests/text/text_fixture.h"

namespace tarv::testing {

class ScriptedPlatform final : public shell::Platform, private shell::EventSink {
 public:
  explicit ScriptedPlatform(std::vector<shell::ScriptedEvent> events)
      : player_(std::move(events)) {}

  EngineState* state = nullptr;
  // When the virtual clock passes this, the run is ended (a stuck wait).
  uint32_t limitMs = 120000;
  std::map<std::string, shell::PixelBuffer> shots;
  std::vector<shell::InputWait> waits;  // every input wait entered
  std::vector<std::string> boxes;       // message boxes shown: title, then text (UTF-8)
  std::vector<std::string> dialogs;     // titles of the dialogs shown (Shift-JIS)

  uint32_t Now() override { return clock_; }
  void Sleep(uint32_t ms) override {
    clock_ += ms;
    if (clock_ > limitMs && state) state->script.quitRequested = 1;
  }
  void PumpInput() override {
    player_.PlayUntil(clock_, *this);
    PostTimerTickIfDue();
  }
  void PointerPosition(int32_t& x, int32_t& y) const override {
    x = x_;
    y = y_;
  }
  void MovePointer(int32_t x, int32_t y) override {
    x_ = x;
    y_ = y;
    Platform::MovePointer(x, y);
  }
  void EnteringInputWait(shell::InputWait kind) override {
    waits.push_back(kind);
    player_.EnteringInputWait(clock_, *this);
    // Input used up: the run ends as the headless backend ends it.
    if (player_.Finished() && shell::OnlyTimerTicksQueued(queue_) && state) {
      state->script.quitRequested = 1;
    }
  }
  void LeavingInputWait() override { player_.LeavingInputWait(); }
  void ShowDialog(const shell::Dialog* dialog) override {
    if (dialog && (dialogs.empty() || dialogs.back() != dialog->title)) {
      dialogs.push_back(dialog->title);
    }
  }

 protected:
  shell::MessageBoxAnswer ShowMessageBoxUtf8(const std::string& title, const std::string& text,
                                             shell::MessageBoxKind kind,
                                             shell::MessageBoxIcon icon) override {
    boxes.push_back(title);
    boxes.push_back(text);
    return Platform::ShowMessageBoxUtf8(title, text, kind, icon);
  }

 private:
  void QueueInput(const shell::Message& m) override {
    if (m.kind == shell::MessageKind::PointerMove) {
      x_ = m.x;
      y_ = m.y;
    }
    queue_.Post(m);
  }
  void TakeScreenshot(const std::string& name) override { shots[name] = window_picture_; }
  void QueueQuit() override {
    if (state) state->script.quitRequested = 1;
  }
  void QueueAnswer(bool yes) override { QueueScriptedAnswer(yes); }
  bool InputPending() const override { return !shell::OnlyTimerTicksQueued(queue_); }

  shell::EventPlayer player_;
  uint32_t clock_ = 0;
  int32_t x_ = 0, y_ = 0;
};

inline std::vector<shell::ScriptedEvent> ParsedEvents(const std::string& text) {
  std::vector<shell::ScriptedEvent> events;
  std::string error;
  EXPECT_TRUE(shell::ParseEventScript(text, events, error)) << error;
  return events;
}

class ScriptedRun {
 public:
  explicit ScriptedRun(const std::string& events) : platform(ParsedEvents(events)) {
    state.platform = &platform;
    platform.state = &state;
    platform.SetScreenSize(640, 480);
  }
  // Runs the script from *define (see RunScriptIn).
  void Run(const std::string& script_utf8) { RunScriptIn(state, script_utf8); }

  // The pixel (0xRRGGBB) of a screenshot, or of the window picture now.
  uint32_t PixelAt(int32_t x, int32_t y, const std::string& shot = "") const {
    const shell::PixelBuffer& b = shot.empty()
                                      ? const_cast<ScriptedPlatform&>(platform).WindowPicture()
                                      : platform.shots.at(shot);
    const uint8_t* p = b.RowFromTop(y) + 3 * x;
    return (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[0];
  }
  // Sum of the channels over a rectangle of a screenshot.
  uint64_t InkIn(const std::string& shot, int32_t left, int32_t top, int32_t right,
                 int32_t bottom) const {
    const shell::PixelBuffer& b = platform.shots.at(shot);
    uint64_t sum = 0;
    for (int32_t y = top; y < bottom; ++y) {
      const uint8_t* row = b.RowFromTop(y);
      for (int32_t x = 3 * left; x < 3 * right; ++x) sum += row[x];
    }
    return sum;
  }
  int32_t Var(int32_t n) const { return state.values.numVars[static_cast<size_t>(n)]; }
  const std::string& Str(int32_t n) const { return state.values.strVars[static_cast<size_t>(n)]; }

  // The platform outlives the engine state, whose sound system closes its
  // audio through it.
  ScriptedPlatform platform;
  EngineState state;
};

}  // namespace tarv::testing
