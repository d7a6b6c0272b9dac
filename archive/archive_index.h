// The index of every file in the numbered archives, built once at the
// first reset in archive mode, and the lookup of a name in the archives.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "archive/archive_state.h"

namespace tarv {

inline constexpr int kSecondFolderArchive = 10;

// The name of numbered archive `number` as a script path: "arc.tva",
// "arc3.tva" in the working folder, "folder\arc.tva" elsewhere; number 10
// is "arc.tva" of the second folder.
std::string NumberedArchiveName(const ArchiveState& archives, int number);
// The same inside a given folder (empty: the working folder), numbers 0..9.
std::string ArchiveNameInFolder(const std::string& folder, int number);

// Appends the entries of one archive (its whole file as bytes) to the index,
// in directory order. Names longer than 255 bytes are left out. False, with
// the reason, when the header or directory ends early; the entries read
// before stay.
[[nodiscard]] bool AddArchiveToIndex(ArchiveIndex& index, uint8_t archive_number,
                                     std::span<const uint8_t> file, uint32_t prefix_length,
                                     std::string* reason = nullptr);
// Builds the index from arc.tva, arc1.tva ... arc9.tva and the second
// folder's arc.tva, stopping at the first archive that is missing or broken.
// Does nothing once built.
void BuildArchiveIndex(ArchiveState& archives);
// The first entry of that normalised name, or null.
const ArchiveEntry* FindInIndex(const ArchiveIndex& index, std::string_view normalised_name);

// Where an archived file lies.
struct ArchiveEntryLocation {
  std::string archivePath;  // host path of the archive file
  uint8_t kind = 0;
  uint32_t position = 0;  // data start + offset; readers add the variant prefix
  uint32_t storedLength = 0;
  uint32_t uncompressedLength = 0;
};

// Looks a script file name up ("/" or "\", any letter case): through the
// index when it is built (then the second folder's further archives by
// direct scan), otherwise by scanning the archive folder and then the second
// folder directly, where only names stored in lower case match.
[[nodiscard]] std::optional<ArchiveEntryLocation> FindArchiveEntry(const ArchiveState& archives,
                                                                   std::string_view name);

}  // namespace tarv
