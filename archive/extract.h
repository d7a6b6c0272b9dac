// Copying an archived file out to the engine's temporary folder, for the
// loaders that need a real file (sounds, movies, pictures of plug-ins).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// The temporary file for a script name: the temporary folder and the
// name's base name (after the last "\" or "/"). Empty when the base name
// would not name a file inside the folder ("", ".", "..").
std::string TempPathForName(const std::string& temp_folder, std::string_view name);

// Writes the named file into the temporary folder, from the numbered
// archives (in archive mode) or else from the arc registrations, and sets
// `temp_path` to it; the caller deletes the file when done. False when no
// archive holds it. An SPB picture entry, or an archive or temporary file
// that cannot be opened, is a script error.
[[nodiscard]] bool ExtractToTemp(EngineState& state, std::string_view name, std::string& temp_path);

// The arc registrations' part of ExtractToTemp: plain archives of
// "scrunarc.dll" and archive plug-ins, in registration order. Writes
// `temp_path`, or for a plug-in finds the file it wrote there under another
// letter case and updates `temp_path` to it.
[[nodiscard]] bool ExtractFromPluginArchives(EngineState& state, std::string_view name,
                                             std::string& temp_path);

// Writes bytes to a new file at a host path; false when it cannot be
// created or written.
[[nodiscard]] bool WriteWholeFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace tarv
