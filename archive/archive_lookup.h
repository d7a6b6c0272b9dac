// Reading resource files out of the archives, for the picture, sound and
// file loaders (which try the loose file first).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "graphics/surface.h"

namespace tarv {

enum class ArchiveReadResult {
  Ok,        // `bytes` holds the file (or `picture` the decoded SPB picture)
  NotFound,  // no archive holds the name
  Broken,    // an archive holds it but its data is damaged or truncated
};

// Reads the archived file of that script name into memory. Stored and LZSS
// entries come back as their bytes. An SPB picture entry is decoded into
// `spb_picture` (24-bit) when that is given, and is `Broken` otherwise.
[[nodiscard]] ArchiveReadResult ReadArchivedFile(EngineState& state, std::string_view name,
                                                 std::vector<uint8_t>& bytes, Surface* spb_picture);

}  // namespace tarv
