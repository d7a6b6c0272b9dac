/*
 * Builds the in-memory index of the numbered archives and finds names in it. In archive mode
 * PrepareArchives starts the build, which opens the archives in number order and files their
 * directory entries into hash buckets. Only directory data is kept, with names copied, so the
 * index does not depend on the archives staying open.
 */
#include "archive/archive_index.h"

#include "archive/archive_format.h"
#include "archive/mapped_file.h"
#include "engine/subsystem_hooks.h"
#include "shell/platform/resource_path.h"

namespace tarv {

std::string ArchiveNameInFolder(const std::string& folder, int number) {
  std::string file = number == 0 ? "arc.tva" : "arc" + std::to_string(number) + ".tva";
  return folder.empty() ? file : folder + "\\" + file;
}

std::string NumberedArchiveName(const ArchiveState& archives, int number) {
  if (number == kSecondFolderArchive) return ArchiveNameInFolder(archives.secondFolder, 0);
  return ArchiveNameInFolder(archives.archiveFolder, number);
}

bool AddArchiveToIndex(ArchiveIndex& index, uint8_t archive_number, std::span<const uint8_t> file,
                       uint32_t prefix_length, std::string* reason) {
  ArchiveDirectoryReader directory(file, prefix_length);
  ArchiveDirectoryEntry stored;
  if (directory.ReadHeader()) {
    while (directory.Next(stored)) {
      if (stored.name.size() > kMaxArchiveNameBytes) continue;
      ArchiveEntry entry;
      entry.name = LowerArchiveName(stored.name);
      entry.archiveNumber = archive_number;
      entry.kind = stored.kind;
      entry.position = stored.position;
      entry.storedLength = stored.storedLength;
      entry.uncompressedLength = stored.uncompressedLength;
      // std::move is only a cast here, so the bucket is computed from an intact name. Names are
      // lower-cased but their separators stay as stored, while a normalised lookup name holds only
      // "\".
      index.buckets[ArchiveNameBucket(entry.name)].push_back(std::move(entry));
    }
  }
  if (directory.Truncated() && reason) *reason = directory.Reason();
  return !directory.Truncated();
}

void BuildArchiveIndex(ArchiveState& archives) {
  if (archives.index.built) return;
  // Set before any archive is read, so a build that stops early still counts as done and is not
  // repeated. Folders and prefix flags must therefore be set beforehand.
  archives.index.built = true;
  // The second folder's archive is number 10 and is reached only when arc.tva to arc9.tva all
  // loaded. With just arc.tva and arc1.tva the loop ends at number 2, and FindArchiveEntry scans
  // the second folder instead.
  int last = archives.secondFolder.empty() ? 9 : kSecondFolderArchive;
  for (int number = 0; number <= last; ++number) {
    std::optional<std::string> path = shell::ResolveResource(NumberedArchiveName(archives, number));
    MappedFile file;
    // Archives are numbered without gaps: the first missing one ends the build.
    if (!path || !file.Open(*path)) return;
    if (!AddArchiveToIndex(archives.index, static_cast<uint8_t>(number), file.Bytes(),
                           archives.PrefixLength())) {
      return;
    }
  }
}

const ArchiveEntry* FindInIndex(const ArchiveIndex& index, std::string_view normalised_name) {
  // Entries were appended in archive order, so the first match is the one from the lowest archive
  // number, and within one archive the earliest in its directory.
  for (const ArchiveEntry& entry : index.buckets[ArchiveNameBucket(normalised_name)]) {
    if (entry.name == normalised_name) return &entry;
  }
  return nullptr;
}

void PrepareArchives(EngineState& state) {
  if (state.archives.archiveMode) BuildArchiveIndex(state.archives);
}

}  // namespace tarv
