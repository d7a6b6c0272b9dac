// Loading the script text and turning positions back into files and lines.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"

namespace tarv {

// One-byte keys of the scrambled single-file scripts (every byte is
// exclusive-or'ed with the key); the author tool uses the same values.
inline constexpr uint8_t kScriptKeyZat = 0x84;
inline constexpr uint8_t kScriptKeyDat = 0x5A;

// Fills the script buffer from the numbered text files or the scrambled
// single file in the current folder, and applies the header line.
void LoadScript(EngineState& state);

// The text-files join: CR LF read as LF, 0x1A ends a file, one line feed
// after every file number whether or not the file exists. `read` returns
// false when file i (as "%d.txt", else "0%d.txt" for i < 10) is absent.
// Shared with the tool that packs scripts.
std::string JoinScriptFiles(const std::string& folder, std::array<int32_t, 100>* file_ends);

struct ScriptLocation {
  std::string fileName;                              // "3.txt", "03.txt", or the single file's name
  int32_t line = 0;                                  // counted from 1
  std::array<int32_t, 3> lastLineFeeds{-1, -1, -1};  // offsets, newest last; -1 when absent
};

// The file, line and recent line feeds of `offset`.
ScriptLocation FileAndLine(const EngineState& state, int32_t offset);

}  // namespace tarv
