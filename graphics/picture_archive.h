// What the picture loader takes from the archive subsystem: archived
// pictures, extraction to the temporary folder, the SPB decoder and the
// plug-in libraries.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "graphics/surface.h"

namespace tarv {

enum class ArchivedPicture {
  Ok,
  NotFound,   // not in the archives, or archive mode is off
  Broken,     // the entry's data is damaged or lies outside its archive
  StoredBmp,  // a BMP entry stored without compression, which is refused
};

enum class ArchivedDecoding {
  AsStored,   // JPEG, PNG and plug-in formats: the entry's bytes whatever its kind
  BmpByKind,  // SPB entries into `spb_picture`, any other compressed kind as LZSS
};

// Reads a picture entry of the numbered archives (archive mode only).
[[nodiscard]] ArchivedPicture ReadArchivedPicture(EngineState& state, std::string_view name,
                                                  ArchivedDecoding decoding,
                                                  std::vector<uint8_t>& bytes,
                                                  Surface* spb_picture);

// Copies the named file out of the archives or the arc registrations into
// the temporary folder and sets `temp_path`; false when nothing holds it.
[[nodiscard]] bool ExtractPictureToTemp(EngineState& state, std::string_view name,
                                        std::string& temp_path);

// Decodes a loose SPB picture file into a 24-bit picture (pixel fields only).
[[nodiscard]] bool DecodeSpbPicture(std::span<const uint8_t> bytes, Surface& picture);

// The function `symbol` of the plug-in library the script names `library`
// (loaded once and kept until exit); null when it cannot be had.
void* FindPluginFunction(EngineState& state, std::string_view library, const char* symbol);

}  // namespace tarv
