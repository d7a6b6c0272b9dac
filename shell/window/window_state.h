// State of the main window: menus, input recorded by the window procedure,
// presentation settings changed from the window menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/platform/menu_bar.h"

namespace tarv {

// The sound switches of the window menu, kept here until the sound
// subsystem holds them (shell/window/window_links.h reads and writes them).
struct WindowSoundSwitches {
  int32_t soundEnabled = 1;
  int32_t cdAudioOn = 1;
};

struct WindowState {
  // Input recorded by the window procedure.
  int32_t leftClick = 0;
  int32_t rightClick = 0;
  int32_t clickX = 0, clickY = 0;
  int32_t lastX = 0, lastY = 0;
  int32_t lastMessage = 0;  // the MessageKind of the last message handled
  int32_t timerStarted = 0;
  int32_t shownIndicator = 0;  // the ModeIndicator the window shows
  int32_t altAlone = 0;        // Alt is down and no other key went down since
  int32_t ctrlAlt = 0;         // the skip key is Ctrl together with Alt

  // The window menu.
  shell::MenuBar menu;
  int32_t menuHidden = 0;     // full screen: the bar is detached
  int32_t noMenu = 0;         // deletemenu: no bar from the game command on
  int32_t menuChanged = 0;    // resetmenu or deletemenu was used
  int32_t menuResetDone = 0;  // resetmenu was used (insertmenu needs it)
  int32_t modeSwitching = 0;  // a display switch is in progress
  int32_t checkedFontItem = 40004;
  std::vector<std::string> fontTable;  // face names of the font commands 0..179
  bool fontsEnumerated = false;        // the font menu was filled in this start

  // Player settings of the window menu.
  int32_t skipReadTextOnly = 1;  // skip stops at unread text

  // Definition-block settings.
  std::string versionText;  // Shift-JIS, first line of the version box
  std::string creditText;   // second line
  int32_t modeZorva = 0;
  int32_t modePlim = 0;
  std::string glyphLibrary;  // dllfont: library drawing glyphs; empty: none

  WindowSoundSwitches sound;
};

}  // namespace tarv
