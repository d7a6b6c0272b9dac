// Finding a file a script names: loose in the title folder first, then in
// the numbered archives (in archive mode), then in the archives registered
// with arc.
#pragma once

#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

enum class FileSource {
  Loose,     // a file in the folder
  Archived,  // an archive entry
  Missing,   // neither, or the loose file cannot be read
};

// Reads the whole file of that script name into `bytes`. An archive entry
// that cannot be read (an SPB picture, damaged data) is a script error.
[[nodiscard]] FileSource ReadScriptFile(EngineState& state, std::string_view name,
                                        std::string& bytes);

// True when the name is a loose file, or (in archive mode) an archive entry.
bool ScriptFileExists(EngineState& state, std::string_view name);

}  // namespace tarv
