// An engine on a recording platform, for the window procedure, the menu
// commands and the menu definitions run in-process: the platform keeps a
// virtual clock, answers message boxes as told and records the menu bar it
// was last given.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/command_registry.h"
#include "engine/engine_state.h"
#include "engine/subsystem_hooks.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"
#include "shell/window/menu_model.h"
#include "shell/window/pump.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {

class RecordingPlatform final : public shell::Platform {
 public:
  uint32_t Now() override { return clock; }
  void Sleep(uint32_t milliseconds) override { clock += milliseconds; }
  void PumpInput() override { PostTimerTickIfDue(); }
  bool SetFullscreen(bool on) override {
    if (refuseSwitch) return false;
    return Platform::SetFullscreen(on);
  }
  void ShowMenuBar(const shell::MenuBar* bar) override {
    barShown = bar != nullptr;
    if (bar) bar_ = *bar;
  }
  std::vector<std::string> FixedPitchJapaneseFaces() const override { return faces; }

  // The bar last handed over (also while hidden).
  std::vector<shell::MenuEntry>& Bar() { return bar_.entries; }

  uint32_t clock = 0;
  bool refuseSwitch = false;
  bool barShown = false;
  std::vector<std::string> faces;
  shell::MessageBoxAnswer answer = shell::MessageBoxAnswer::Yes;
  std::vector<std::string> boxes;  // "title\ntext", UTF-8

 protected:
  shell::MessageBoxAnswer ShowMessageBoxUtf8(const std::string& title, const std::string& text,
                                             shell::MessageBoxKind,
                                             shell::MessageBoxIcon) override {
    boxes.push_back(title + "\n" + text);
    return answer;
  }

 private:
  shell::MenuBar bar_;
};

class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    state_ = std::make_unique<EngineState>();
    state_->platform = &platform_;
    Script("");
    RestoreTextDefaults(*state_);
    RestoreWindowDefaults(*state_);
  }

  // The script text (UTF-8, stored as Shift-JIS) with the position at its start.
  void Script(const std::string& utf8) {
    ScriptBuffer& b = state_->script.buffer;
    b.text = ToSjis(utf8) + "\n";
    b.length = static_cast<int32_t>(b.text.size());
    state_->script.position = 0;
  }
  // Runs the command on the arguments (UTF-8).
  void Run(const char* command, const std::string& arguments = "") {
    Script(arguments);
    const ResolvedCommand* c = FindBuiltinCommand(command);
    ASSERT_TRUE(c && c->handler) << command;
    c->handler(*state_);
  }
  void Post(const shell::Message& m) { platform_.Queue().Post(m); }
  void PostMenu(int32_t command) {
    shell::Message m;
    m.kind = shell::MessageKind::MenuCommand;
    m.code = command;
    Post(m);
  }
  void PostPointer(shell::MessageKind kind, int32_t x, int32_t y,
                   shell::MouseButton button = shell::MouseButton::Left) {
    shell::Message m;
    m.kind = kind;
    m.button = button;
    m.x = x;
    m.y = y;
    Post(m);
  }
  void PostKey(shell::MessageKind kind, int key, int code = 0) {
    shell::Message m;
    m.kind = kind;
    m.key = key;
    m.code = code;
    Post(m);
  }
  void Pump() { PumpAllPending(*state_); }

  // The menu commands waiting in the queue, in order (they stay queued).
  std::vector<int32_t> QueuedMenuCommands() {
    std::vector<int32_t> commands;
    shell::MessageQueue copy = platform_.Queue();
    shell::Message m;
    while (copy.Pop(m)) {
      if (m.kind == shell::MessageKind::MenuCommand) commands.push_back(m.code);
    }
    return commands;
  }
  bool Checked(int32_t command) {
    shell::MenuEntry* e = FindMenuCommand(state_->window.menu.entries, command);
    return e && e->checked;
  }

  RecordingPlatform platform_;
  std::unique_ptr<EngineState> state_;
};

}  // namespace tarv::testing
