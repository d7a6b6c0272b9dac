// Reading resource files out of the archives, for the picture, sound and
// file loaders (which try the loose file first).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "archive/archive_index.h"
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
// Entries of any other kind are LZSS. NotFound when archive mode is off.
[[nodiscard]] ArchiveReadResult ReadArchivedFile(EngineState& state, std::string_view name,
                                                 std::vector<uint8_t>& bytes, Surface* spb_picture);

enum class ArchiveDecoding {
  ByKind,    // kind 0 as stored, kind 1 SPB, any other kind LZSS
  AsStored,  // the stored bytes whatever the kind (JPEG and image plug-in entries)
};

// Reads one entry found by FindArchiveEntry, at the variant prefix plus its
// position. Broken, with the reason, when the data lies outside the archive
// or does not decode; LZSS data that ends early gives what it holds.
[[nodiscard]] ArchiveReadResult ReadArchiveEntry(EngineState& state,
                                                 const ArchiveEntryLocation& entry,
                                                 ArchiveDecoding decoding,
                                                 std::vector<uint8_t>& bytes, Surface* spb_picture,
                                                 std::string* reason = nullptr);

}  // namespace tarv
