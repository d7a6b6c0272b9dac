#include "shell/window/pump.h"

#include "shell/platform/platform.h"

namespace tarv {
namespace {

// The accelerator: Alt+Enter becomes the menu command that switches between
// window and full screen, and the Enter it would type is dropped. Like any
// accelerator it needs exactly its modifier: Enter with Ctrl+Alt (the skip
// key under `ctrlalt`) or with Shift+Alt stays a plain key.
bool TranslateAccelerator(EngineState& state, shell::Message& m) {
  shell::Platform& p = *state.platform;
  if (m.kind != shell::MessageKind::KeyDown || m.key != shell::vk::kReturn ||
      !p.KeyPressed(shell::vk::kMenu) || p.KeyPressed(shell::vk::kControl) ||
      p.KeyPressed(shell::vk::kShift)) {
    return false;
  }
  shell::MessageQueue& queue = p.Queue();
  const shell::Message* next = queue.Peek([](const shell::Message&) { return true; });
  if (next && next->kind == shell::MessageKind::Char && next->code == '\r') {
    shell::Message dropped;
    queue.Pop(dropped);
  }
  m.kind = shell::MessageKind::MenuCommand;
  m.code = shell::menu::kToggleFullscreen;
  m.key = 0;
  return true;
}

constexpr int kF11 = shell::vk::kF10 + 1;

// F11 switches between window and full screen as Alt+Enter does, alone and
// unless `getfunction` has the function keys read by the button waits (F11
// then goes to the wait as -31).
bool TranslateFullscreenKey(EngineState& state, shell::Message& m) {
  shell::Platform& p = *state.platform;
  if (m.kind != shell::MessageKind::KeyDown || m.key != kF11 || state.text.buttons.keys.function ||
      p.KeyPressed(shell::vk::kMenu) || p.KeyPressed(shell::vk::kControl) ||
      p.KeyPressed(shell::vk::kShift)) {
    return false;
  }
  m.kind = shell::MessageKind::MenuCommand;
  m.code = shell::menu::kToggleFullscreen;
  m.key = 0;
  return true;
}

bool HandleOne(EngineState& state, shell::Message* taken) {
  shell::Message m;
  if (!state.platform->TakeMessage(m)) return false;
  if (!TranslateAccelerator(state, m)) TranslateFullscreenKey(state, m);
  HandleWindowMessage(state, m);
  if (taken) *taken = m;
  return true;
}

}  // namespace

bool PumpOneWithPause(EngineState& state, shell::Message* taken) {
  state.platform->Sleep(2);
  return HandleOne(state, taken);
}

bool PumpOneSleepWhenIdle(EngineState& state, shell::Message* taken) {
  if (HandleOne(state, taken)) return true;
  state.platform->Sleep(5);
  return false;
}

bool PumpOneNoSleep(EngineState& state, shell::Message* taken) {
  return HandleOne(state, taken);
}

void PumpAllPending(EngineState& state) {
  while (HandleOne(state, nullptr)) {
  }
}

bool SkipKeyHeld(const EngineState& state) {
  const shell::Platform& p = *state.platform;
  if (!p.KeyPressed(shell::vk::kControl)) return false;
  return !state.window.ctrlAlt || p.KeyPressed(shell::vk::kMenu);
}

}  // namespace tarv
