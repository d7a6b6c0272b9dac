// Save points and save slots: the state a later savegame writes, writing a
// slot's file, and loading one back.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/engine_state.h"

namespace tarv {

// Remembers the story state at the start of a page.
void TakeSavePoint(EngineState& state);

// Writes the slot's save file (and its background picture when the
// background was copied from the screen); lastResult 0 on success, 1 on
// failure.
void WriteSaveFile(EngineState& state, int32_t slot);
// The same with savegame2's name after the file's rows.
void WriteNamedSaveFile(EngineState& state, int32_t slot, const std::string* name);
// The name savegame2 stored in a file's bytes; empty without one.
std::string SavedName(std::span<const uint8_t> bytes);
// Restores the engine from the slot; false (nothing changed) when the file
// does not exist. A damaged file is a script error.
bool LoadSaveFile(EngineState& state, int32_t slot);

// The trailer's line and statement of a script position, and back.
struct ScriptPlace {
  int32_t line = 0;       // line feeds before the position
  int32_t statement = 0;  // colons from the line's start up to the position
};
ScriptPlace PlaceOfPosition(const std::string& text, int32_t length, int32_t position);
// The position after passing `place`; -1 when the script ends first.
int32_t PositionOfPlace(const std::string& text, int32_t length, const ScriptPlace& place);

}  // namespace tarv
