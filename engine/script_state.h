// The script text, its position, labels and the run flags of the statement
// reader.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarv {

// The joined script text.
struct ScriptBuffer {
  std::string text;                    // the script, followed by one 0 byte (text.c_str())
  int32_t length = 0;                  // bytes before the terminating 0
  std::array<int32_t, 100> fileEnd{};  // offset of the line feed appended after each file
  int32_t textFilesMode = 0;           // 1: numbered text files; 0: the scrambled single file
  std::string singleFileName;          // "tvscript.dat" or "tvscript.zat" in single-file mode
};

struct LabelEntry {
  int32_t offset = 0;  // where execution continues after a jump
  std::string name;    // lower case, without the "*"
};

struct LabelTable {
  static constexpr int32_t kCapacity = 10000;
  std::vector<LabelEntry> entries;  // in order of appearance
  // Name -> first entry with that name, for a lookup that stays O(1).
  std::vector<int32_t> hashSlots;  // open addressing, -1 empty
};

struct ScriptState {
  ScriptBuffer buffer;
  LabelTable labels;
  int32_t position = 0;  // byte offset into buffer.text

  // Run flags.
  int32_t reloadRequested = 0;
  int32_t resetRequested = 0;
  int32_t systemResetPending = 0;
  int32_t quitRequested = 0;
  int32_t gameLoaded = 0;  // a load ended the wait in progress (text/game_loaded.h)
  // Statements the reader may still run before it stops as if the window
  // were closing; -1: no limit (the fuzz harness bounds a run with it).
  int64_t statementBudget = -1;
  int32_t defineFinished = 0;
  bool definitionMode = false;  // the mode the statement reader runs in
  int32_t pretextDone = 0;
  int32_t zenkakko = 0;  // survives definereset
  int32_t debugAid = 0;
  int32_t cdFadeOff = 0;
  std::string tempFolder;  // private temporary folder, with a trailing "/"
  int32_t screenWidth = 640;
  int32_t screenHeight = 480;

  // Reading switches set by text-display commands.
  int32_t english = 0;
  int32_t linepage = 0;
  int32_t linepage2 = 0;
  int32_t pagetag = 0;
  int32_t clickstrLines = 0;

  // Set when the statement being run took a save point.
  bool savePointTaken = false;
};

}  // namespace tarv
