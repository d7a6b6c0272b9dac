// Where the persistence files live: the title folder (the current folder),
// the folder savedir names, or --save-dir, which holds every one of them.
// A folder that cannot be written falls back to a folder of the user's
// data directory, said once on standard error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// "save%d.dat" and "save%d.ss" of a slot.
std::string SlotFilePath(EngineState& state, int32_t slot);
std::string SlotPicturePath(EngineState& state, int32_t slot);
// A file of the save folder ("gloval.sav", "kidoku.dat").
std::string SaveFolderFile(EngineState& state, std::string_view name);
// A file of the current folder ("envdata").
std::string CurrentFolderFile(EngineState& state, std::string_view name);
// A log file named in script form ("Tarvflog.dat", "folder\Tarvllog.dat").
std::string LogFilePath(EngineState& state, std::string_view script_name);

// The fallback folder for a title folder: $XDG_DATA_HOME/tarv/<name>-<hash>.
std::string FallbackFolderFor(const std::string& real_title_path);

}  // namespace tarv
