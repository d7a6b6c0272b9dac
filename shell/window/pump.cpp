#include "shell/window/pump.h"

#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

namespace menu = shell::menu;

void StopAutoAndSkip(EngineState& state) {
  state.text.autoMode = 0;
  state.text.skipMode = 0;
}

bool HandleOne(EngineState& state, shell::Message* taken) {
  shell::Message m;
  if (!state.platform->TakeMessage(m)) return false;
  HandleWindowMessage(state, m);
  if (taken) *taken = m;
  return true;
}

void PostMenuCommand(EngineState& state, int32_t command) {
  shell::Message m;
  m.kind = shell::MessageKind::MenuCommand;
  m.code = command;
  state.platform->Queue().Post(m);
}

void HandleCharacter(EngineState& state, const shell::Message& m) {
  WindowState& w = state.window;
  state.text.skipMode = 0;
  w.lastX = m.code;
  switch (m.code) {
    case 'n':
      PostMenuCommand(state, menu::kSkip);
      break;
    case ' ':
      w.leftClick = 1;
      break;
    case '\r':
      // Seam: `getenter` (button waits) takes Enter for itself while it reads it.
      w.leftClick = 1;
      break;
    case 'd':
      // Seam: "d" opens the debug window when the script came from text files.
      break;
    default:
      break;
  }
}

void HandleButtonUp(EngineState& state, const shell::Message& m) {
  WindowState& w = state.window;
  if (m.button == shell::MouseButton::Middle) return;
  if (state.text.autoMode || state.text.skipMode) {
    StopAutoAndSkip(state);
    return;
  }
  if (m.button == shell::MouseButton::Left) {
    w.leftClick = 1;
    // Seams: a voice playing on the wave channel stops here, and the
    // variable armed by `lr_trap_value` receives 1.
  } else {
    w.rightClick = 1;
    // Seam: the variable armed by `lr_trap_value` receives -1.
  }
  w.lastX = m.x;
  w.lastY = m.y;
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

void RequestClose(EngineState& state) {
  shell::Platform& p = *state.platform;
  // No housekeeping ticks while the question is open.
  p.StopTimer();
  shell::MessageBoxAnswer answer =
      p.ShowMessageBox(shell::Sjis("終了確認"), shell::Sjis("終了しますか？"),
                       shell::MessageBoxKind::YesNo, shell::MessageBoxIcon::Question);
  if (answer == shell::MessageBoxAnswer::Yes) {
    state.script.quitRequested = 1;
    StopAutoAndSkip(state);
    // Seam: the sound worker stops and a movie is released here.
    return;
  }
  if (state.window.timerStarted) p.StartTimer();
}

void HandleWindowMessage(EngineState& state, const shell::Message& m) {
  WindowState& w = state.window;
  using shell::MessageKind;
  w.lastMessage = static_cast<int32_t>(m.kind);
  // Seam: every message but the timer shows the custom cursor (`mousecursor`)
  // when the pointer is inside the window.
  switch (m.kind) {
    case MessageKind::Char:
      HandleCharacter(state, m);
      break;
    case MessageKind::PointerMove:
      // Seam: in full screen the in-window menu bar shows near the top edge.
      w.lastX = m.x;
      w.lastY = m.y;
      break;
    case MessageKind::ButtonDown:
      w.clickX = m.x;
      w.clickY = m.y;
      break;
    case MessageKind::ButtonUp:
      HandleButtonUp(state, m);
      break;
    case MessageKind::Wheel:
      w.lastX = m.delta;
      break;
    case MessageKind::Close:
      RequestClose(state);
      break;
    case MessageKind::MenuCommand:
      HandleMenuCommand(state, m.code);
      break;
    case MessageKind::Timer:
      // Seam: sound housekeeping (looping music, finished effect channels)
      // and movie polling run on each tick.
      break;
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
      // The key state itself is kept by the platform (KeyPressed). Seams: F10
      // is swallowed while `getfunction` reads function keys; Alt shows the
      // in-window menu bar in full screen.
      break;
    case MessageKind::Notify:
    case MessageKind::FocusChange:
      break;
  }
}

void HandleMenuCommand(EngineState& state, int32_t command) {
  shell::Platform& p = *state.platform;
  switch (command) {
    case menu::kEnd:
      RequestClose(state);
      break;
    case menu::kFullscreen:
      p.SetFullscreen(true);
      break;
    case menu::kWindowed:
      p.SetFullscreen(false);
      break;
    case menu::kToggleFullscreen:
      PostMenuCommand(state, p.IsFullscreen() ? menu::kWindowed : menu::kFullscreen);
      break;
    case menu::kSkip:
      // Seam: with "skip read text only" on and read flags loaded, an unread
      // statement refuses skip mode.
      state.text.skipMode = 1;
      break;
    case menu::kAutoMode:
      state.text.autoMode = 1;
      break;
    case menu::kReset: {
      shell::MessageBoxAnswer answer =
          p.ShowMessageBox(shell::Sjis("リセット確認"), shell::Sjis("リセットしますか？"),
                           shell::MessageBoxKind::YesNo, shell::MessageBoxIcon::Question);
      if (answer == shell::MessageBoxAnswer::Yes) state.script.resetRequested = 1;
      break;
    }
    default:
      // Seam: the other window-menu entries (fonts, text speed, display
      // form, volume, CD audio, dialogs) arrive with the window menu.
      break;
  }
}

}  // namespace tarv
