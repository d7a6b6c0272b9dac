#include "shell/window/pump.h"

#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

bool HandleOne(EngineState& state) {
  shell::Platform& p = *state.platform;
  p.PumpInput();
  shell::Message m;
  if (!p.Queue().Pop(m)) return false;
  HandleWindowMessage(state, m);
  return true;
}

void StopAutoAndSkip(EngineState& state) {
  state.text.autoMode = 0;
  state.text.skipMode = 0;
}

}  // namespace

bool PumpOneWithPause(EngineState& state) {
  state.platform->Sleep(2);
  return HandleOne(state);
}

bool PumpOneSleepWhenIdle(EngineState& state) {
  if (HandleOne(state)) return true;
  state.platform->Sleep(5);
  return false;
}

bool PumpOneNoSleep(EngineState& state) {
  return HandleOne(state);
}

void PumpAllPending(EngineState& state) {
  while (HandleOne(state)) {
  }
}

bool SkipKeyHeld(const EngineState& state) {
  const shell::Platform& p = *state.platform;
  if (!p.KeyPressed(shell::vk::kControl)) return false;
  return !state.window.ctrlAlt || p.KeyPressed(shell::vk::kMenu);
}

void RequestClose(EngineState& state) {
  shell::MessageBoxAnswer answer =
      state.platform->ShowMessageBox(shell::Sjis("終了確認"), shell::Sjis("終了しますか？"),
                                     shell::MessageBoxKind::YesNo, shell::MessageBoxIcon::Question);
  if (answer == shell::MessageBoxAnswer::Yes) {
    state.script.quitRequested = 1;
    StopAutoAndSkip(state);
  }
}

void HandleWindowMessage(EngineState& state, const shell::Message& m) {
  WindowState& w = state.window;
  using shell::MessageKind;
  w.lastMessage = static_cast<int32_t>(m.kind);
  switch (m.kind) {
    case MessageKind::Char:
      state.text.skipMode = 0;
      w.lastX = m.code;
      if (m.code == ' ' || m.code == '\r') w.leftClick = 1;
      break;
    case MessageKind::PointerMove:
      w.lastX = m.x;
      w.lastY = m.y;
      break;
    case MessageKind::ButtonDown:
      w.clickX = m.x;
      w.clickY = m.y;
      break;
    case MessageKind::ButtonUp:
      if (m.button == shell::MouseButton::Middle) break;
      if (state.text.autoMode || state.text.skipMode) {
        StopAutoAndSkip(state);
        break;
      }
      if (m.button == shell::MouseButton::Left) {
        w.leftClick = 1;
      } else {
        w.rightClick = 1;
      }
      w.lastX = m.x;
      w.lastY = m.y;
      break;
    case MessageKind::Wheel:
      w.lastX = m.delta;
      break;
    case MessageKind::Close:
      RequestClose(state);
      break;
    case MessageKind::MenuCommand:
      if (m.code == 40001) RequestClose(state);
      if (m.code == 40006) state.text.skipMode = 1;
      if (m.code == 40019) state.text.autoMode = 1;
      if (m.code == 40028) {
        shell::MessageBoxAnswer answer = state.platform->ShowMessageBox(
            shell::Sjis("リセット確認"), shell::Sjis("リセットしますか？"),
            shell::MessageBoxKind::YesNo, shell::MessageBoxIcon::Question);
        if (answer == shell::MessageBoxAnswer::Yes) state.script.resetRequested = 1;
      }
      break;
    case MessageKind::Notify:
    case MessageKind::Timer:
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
    case MessageKind::FocusChange:
      break;
  }
}

}  // namespace tarv
