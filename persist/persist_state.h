// State of the persistence subsystem: save points, save slots, global file,
// read flags, environment data and logs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarv {

struct PersistState {
  int32_t savePointsEnabled = 1;
  int32_t errorsave = 0;
  std::vector<uint8_t> readFlags;     // one bit per script byte; empty when off
  std::vector<std::string> fileLog;   // names of pictures shown
  std::vector<std::string> labelLog;  // names of labels passed
  int32_t fileLogOn = 0;
  int32_t labelLogOn = 0;
  int32_t globalSaveOn = 0;  // globalon: the global variables are written to their file

  // The save point: the serialised rows, the script position they belong to,
  // and whether the first save since then has appended the trailer.
  std::vector<uint8_t> snapshot;
  int32_t snapshotPosition = 0;
  bool trailerAppended = false;
  std::string snapshotBackground;  // row 35 of the snapshot

  // Where slots and the global files go. saveFolder is what savedir gave
  // (script form, "\" separators); saveDirOverride is --save-dir, which
  // holds every persistence file when set.
  std::string saveFolder;
  std::string saveDirOverride;
  std::string fileLogName = "Tarvflog.dat";
  std::string labelLogName = "Tarvllog.dat";
  // The folder chosen when the title folder is not writable (resolved once).
  std::string fallbackFolder;
  bool fallbackChecked = false;

  // The in-window slot menu.
  int32_t saveNumber = 9;
  std::string saveTitle, loadTitle, slotLabel;  // Shift-JIS; empty: the defaults
};

}  // namespace tarv
