// State of the dialogs and the debug window: the settings only dialogs use,
// the debug window with its line index, and the volumes the volume dialog
// changes until the sound subsystem holds them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/dialog/dialog_model.h"

namespace tarv {

// The attenuations (0 full volume .. 100 silent) the volume dialog reads
// and sets; shell/dialog/volume_link.cpp is the only place that touches them.
struct DialogVolumes {
  int32_t voice = 0;
  int32_t effect = 0;
  int32_t mp3 = 0;
  int32_t mp3Base = 0;
  int32_t movieGraphActive = 0;
};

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
  DialogVolumes volumes;
  DebugWindowState debug;
};

}  // namespace tarv
