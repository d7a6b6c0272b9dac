// The picture loader's side of the archives: entries found by name and read
// as stored or by their compression kind, extraction to the temporary
// folder, SPB pictures and the plug-in library cache.
#include "graphics/picture_archive.h"

#include "archive/archive_index.h"
#include "archive/archive_lookup.h"
#include "archive/extract.h"
#include "archive/spb.h"

namespace tarv {

ArchivedPicture ReadArchivedPicture(EngineState& state, std::string_view name,
                                    ArchivedDecoding decoding, std::vector<uint8_t>& bytes,
                                    Surface* spb_picture) {
  bytes.clear();
  if (!state.archives.archiveMode) return ArchivedPicture::NotFound;
  std::optional<ArchiveEntryLocation> entry = FindArchiveEntry(state.archives, name);
  if (!entry) return ArchivedPicture::NotFound;
  const bool by_kind = decoding == ArchivedDecoding::BmpByKind;
  if (by_kind && entry->kind == 0) return ArchivedPicture::StoredBmp;
  switch (ReadArchiveEntry(state, *entry,
                           by_kind ? ArchiveDecoding::ByKind : ArchiveDecoding::AsStored, bytes,
                           by_kind ? spb_picture : nullptr)) {
    case ArchiveReadResult::Ok:
      return ArchivedPicture::Ok;
    case ArchiveReadResult::NotFound:
      return ArchivedPicture::NotFound;
    case ArchiveReadResult::Broken:
      return ArchivedPicture::Broken;
  }
  return ArchivedPicture::Broken;
}

bool ExtractPictureToTemp(EngineState& state, std::string_view name, std::string& temp_path) {
  return ExtractToTemp(state, name, temp_path);
}

bool DecodeSpbPicture(std::span<const uint8_t> bytes, Surface& picture) {
  return DecodeSpb(bytes, picture).ok;
}

void* FindPluginFunction(EngineState& state, std::string_view library, const char* symbol) {
  return state.archives.pluginLibraries.FindFunction(library, symbol);
}

}  // namespace tarv
