// Looking a name up in the archives: the index when it exists, otherwise a
// walk through the archives' directories on disk.
#include "archive/archive_format.h"
#include "archive/archive_index.h"
#include "archive/mapped_file.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// Keeps a folder that was searched to its end apart from one whose directory is damaged: after
// NotFound the lookup may go on to the second folder, after Broken it stops.
enum class ScanResult { Found, NotFound, Broken };

// Returns the script name itself when nothing resolves, so an index hit still yields a location
// and opening the archive is left to the reader.
std::string HostPath(const std::string& script_name) {
  std::optional<std::string> path = shell::ResolveResource(script_name);
  return path ? *path : script_name;
}

// Walks arc.tva, arc1.tva ... arc9.tva of one folder up to the first missing
// one. Stored names are compared as they are, so only lower-case ones match.
ScanResult ScanFolder(const std::string& folder, uint32_t prefix_length,
                      std::string_view normalised_name, ArchiveEntryLocation& found) {
  for (int number = 0; number <= 9; ++number) {
    std::optional<std::string> path = shell::ResolveResource(ArchiveNameInFolder(folder, number));
    MappedFile file;
    if (!path || !file.Open(*path)) return ScanResult::NotFound;
    ArchiveDirectoryReader directory(file.Bytes(), prefix_length);
    ArchiveDirectoryEntry entry;
    if (directory.ReadHeader()) {
      while (directory.Next(entry)) {
        if (entry.name.size() > kMaxArchiveNameBytes || entry.name != normalised_name) continue;
        // Everything is copied out, because the mapping and the name view into it end with this
        // loop pass.
        found.archivePath = *path;
        found.kind = entry.kind;
        found.position = entry.position;
        found.storedLength = entry.storedLength;
        found.uncompressedLength = entry.uncompressedLength;
        return ScanResult::Found;
      }
    }
    // Tested only after the walk, so a name that stands before the damaged spot is still found. A
    // header that cannot be read also ends up here, and later archives of the folder are not
    // tried.
    if (directory.Truncated()) return ScanResult::Broken;
  }
  return ScanResult::NotFound;
}

}  // namespace

std::optional<ArchiveEntryLocation> FindArchiveEntry(const ArchiveState& archives,
                                                     std::string_view name) {
  std::string normalised = NormaliseArchiveName(name);
  ArchiveEntryLocation found;
  if (archives.index.built) {
    if (const ArchiveEntry* entry = FindInIndex(archives.index, normalised)) {
      // The index keeps just the archive number, so the path is worked out anew at each lookup:
      // number 3 gives arc3.tva of the archive folder, number 10 arc.tva of the second folder.
      found.archivePath = HostPath(NumberedArchiveName(archives, entry->archiveNumber));
      found.kind = entry->kind;
      found.position = entry->position;
      found.storedLength = entry->storedLength;
      found.uncompressedLength = entry->uncompressedLength;
      return found;
    }
    // The archive folder is not scanned again after a miss in the index. The second folder is, as
    // the index holds at most its arc.tva and not its arc1.tva to arc9.tva.
    if (archives.secondFolder.empty()) return std::nullopt;
  } else {
    ScanResult first =
        ScanFolder(archives.archiveFolder, archives.PrefixLength(), normalised, found);
    if (first == ScanResult::Found) return found;
    // Damage in the archive folder ends the lookup here, even when a second folder is set and
    // might hold the name.
    if (first == ScanResult::Broken) return std::nullopt;
    if (archives.secondFolder.empty()) return std::nullopt;
  }
  // Both ways of missing meet here. In this last folder Broken and NotFound give the same empty
  // result, so the caller cannot tell damage from absence.
  if (ScanFolder(archives.secondFolder, archives.PrefixLength(), normalised, found) ==
      ScanResult::Found) {
    return found;
  }
  return std::nullopt;
}

}  // namespace tarv
