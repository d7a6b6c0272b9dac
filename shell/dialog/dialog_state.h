// State of the dialogs and the debug window: the settings only dialogs use
// and the debug window with its line index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/dialog/dialog_model.h"

namespace tarv {

struct DebugWindowState {
  bool open = false;   // tracing happens exactly while the window is open
  shell::Dialog view;  // the log view 1005 and the step box 1009
  // The line index: offsets of the script's line feeds, built once per
  // loaded script the first time a trace needs a line number.
  std::vector<int32_t> lineFeeds;
  const char* indexedText = nullptr;
  int32_t indexedLength = -1;
};

struct DialogState {
  int32_t bgmSliderRemoved = 0;  // delbgmvol
  std::string cdDrive;           // the chosen CD drive; empty: the default
  DebugWindowState debug;
};

}  // namespace tarv
