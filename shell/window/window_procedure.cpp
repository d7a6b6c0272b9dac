// The window procedure: what each message taken from the queue does.
#include <cstdio>

#include "shell/dialog/debug_window.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"
#include "shell/window/player_screenshot.h"
#include "shell/window/pump.h"
#include "shell/window/window_links.h"
#include "shell/window/window_menu.h"
#include "sound/movie.h"
#include "sound/sound.h"

namespace tarv {
namespace {

namespace menu = shell::menu;

// In full screen the bar shows while the pointer is this close to the top.
constexpr int32_t kMenuRevealHeight = 20;

void StopAutoAndSkip(EngineState& state) {
  state.text.autoMode = 0;
  state.text.skipMode = 0;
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
      // `getenter` takes Enter for the button waits, which read it as a key.
      if (!state.text.buttons.keys.enter) w.leftClick = 1;
      break;
    case 'd':
      if (state.script.buffer.textFilesMode) OpenDebugWindow(state);
      break;
    default:
      break;
  }
}

void HandlePointerMove(EngineState& state, const shell::Message& m) {
  WindowState& w = state.window;
  w.lastX = m.x;
  w.lastY = m.y;
  if (!state.platform->IsFullscreen() || w.noMenu) return;
  bool near_top = m.y < kMenuRevealHeight;
  if (near_top == !w.menuHidden) return;
  w.menuHidden = near_top ? 0 : 1;
  SyncMenuBar(state);
}

void HandleKeyUp(EngineState& state, const shell::Message& m) {
  WindowState& w = state.window;
  if (m.key == shell::vk::kMenu && state.platform->IsFullscreen() && w.menuHidden && !w.noMenu) {
    w.menuHidden = 0;
    SyncMenuBar(state);
  }
  // Alt pressed and released alone opens the menu bar, as a window's
  // default handling does.
  if (m.key == shell::vk::kMenu && w.altAlone && !w.noMenu) state.platform->ActivateMenuBar();
  w.altAlone = 0;
}

void HandleKeyDown(EngineState& state, const shell::Message& m) {
  WindowState& w = state.window;
  const shell::Platform& p = *state.platform;
  w.altAlone = m.key == shell::vk::kMenu && !p.KeyPressed(shell::vk::kControl) &&
                       !p.KeyPressed(shell::vk::kShift)
                   ? 1
                   : 0;
  // F10 opens the menu bar, unless `getfunction` has the function keys
  // read by the button waits (F10 then goes to the wait as -30).
  if (m.key == shell::vk::kF10 && !state.text.buttons.keys.function && !w.noMenu) {
    state.platform->ActivateMenuBar();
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
    StopVoiceOnClick(state);
  } else {
    w.rightClick = 1;
  }
  TrapState& traps = state.text.traps;
  if (traps.clickValueArmed) {
    traps.clickValueArmed = 0;
    state.values.numVars[static_cast<size_t>(traps.clickValueVariable) & 4095] =
        m.button == shell::MouseButton::Left ? 1 : -1;
  }
  w.lastX = m.x;
  w.lastY = m.y;
  traps.lastClickX = m.x;
  traps.lastClickY = m.y;
}

}  // namespace

void RequestClose(EngineState& state) {
  shell::Platform& p = *state.platform;
  bool english = EnglishDialogs(state);
  // No housekeeping ticks while the question is open.
  p.StopTimer();
  shell::MessageBoxAnswer answer =
      p.ShowMessageBox(english ? std::string("quit") : shell::Sjis("終了確認"),
                       english ? std::string("quit?") : shell::Sjis("終了しますか？"),
                       shell::MessageBoxKind::YesNo, shell::MessageBoxIcon::Question);
  if (answer == shell::MessageBoxAnswer::Yes) {
    QuitEngine(state);
    return;
  }
  if (state.window.timerStarted) p.StartTimer();
}

void QuitEngine(EngineState& state) {
  state.script.quitRequested = 1;
  StopAutoAndSkip(state);
  // Seam: the sound worker stops here.
  ReleaseMovie(state, "quit");
}

namespace {

void ShowModeIndicator(EngineState& state) {
  // Every message (the 30 ms timer included) passes here, so the window
  // follows the modes soon after any change.
  shell::ModeIndicator mode = state.text.skipMode   ? shell::ModeIndicator::Skip
                              : state.text.autoMode ? shell::ModeIndicator::Auto
                                                    : shell::ModeIndicator::None;
  if (static_cast<int32_t>(mode) == state.window.shownIndicator) return;
  state.window.shownIndicator = static_cast<int32_t>(mode);
  state.platform->ShowModeIndicator(mode);
}

}  // namespace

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
      HandlePointerMove(state, m);
      break;
    case MessageKind::ButtonDown:
      // Only the left and right buttons place a click.
      if (m.button == shell::MouseButton::Middle) break;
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
      SoundHousekeeping(state);
      PollAsyncMovie(state);
      break;
    case MessageKind::KeyUp:
      HandleKeyUp(state, m);
      break;
    case MessageKind::KeyDown:
      // The key state itself is kept by the platform (KeyPressed). While
      // `getfunction` reads the function keys, F12 goes to the wait.
      HandleKeyDown(state, m);
      if (m.key == shell::vk::kF12 && !state.text.buttons.keys.function) {
        SavePlayerScreenshot(state);
      }
      break;
    case MessageKind::Dialog:
      // The player acted on a dialog: the debug window, when it is open.
      if (!ApplyDebugWindowInput(state, m)) {
        std::fprintf(stderr, "tarv: dialog event ignored: no dialog is open\n");
      }
      break;
    case MessageKind::Notify:
    case MessageKind::FocusChange:
      break;
  }
  ShowModeIndicator(state);
}

}  // namespace tarv
