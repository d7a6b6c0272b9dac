// Loading a save: the file read whole into a fresh record first, then
// applied to the engine, so a damaged file changes nothing.
#pragma once

#include <deque>
#include <span>
#include <string>

#include "engine/engine_state.h"
#include "persist/save_point.h"
#include "persist/save_record.h"

namespace tarv {

struct LoadedSave {
  SaveRecord record;
  std::deque<std::string> pages, tags;  // the trailer's lookback
  ScriptPlace place;
  int32_t position = -1;  // where the story resumes
};

// False when the file holds a value the engine cannot take (a call-stack
// depth outside 0..1000) or a place the script does not have.
bool ParseSaveFile(const EngineState& state, std::span<const uint8_t> bytes, LoadedSave& out);
// Puts the loaded state into the engine (the steps after reading).
void ApplyLoadedSave(EngineState& state, LoadedSave& loaded, int32_t slot);

}  // namespace tarv
