// State of the archive subsystem: the archive-mode settings the definition
// block makes, the index of every archived file, the LZSS window that
// carries from one decoded entry to the next, and the loaded plug-in
// libraries.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "archive/plugin_library_cache.h"

namespace tarv {

// One file inside one of the numbered archives.
struct ArchiveEntry {
  std::string name;           // lower-cased, "\" between folders
  uint8_t archiveNumber = 0;  // 0 arc.tva, 1..9 arcN.tva, 10 arc.tva of the second folder
  uint8_t kind = 0;           // 0 stored, 1 SPB picture, 2 LZSS
  uint32_t position = 0;      // data start + offset, without the variant prefix
  uint32_t storedLength = 0;
  uint32_t uncompressedLength = 0;
};

// Every archived file of the title, in 256 buckets by name hash; within a
// bucket in archive order, so the first match is the lowest-numbered archive.
struct ArchiveIndex {
  static constexpr int kBucketCount = 256;
  std::array<std::vector<ArchiveEntry>, kBucketCount> buckets;
  bool built = false;
};

// The LZSS ring window. Its last 17 bytes are not cleared between entries:
// an entry may refer to what the previously decoded entry left there.
struct LzssWindow {
  static constexpr int kSize = 256;
  std::array<uint8_t, kSize> bytes{};
};

struct ArchiveState {
  static constexpr size_t kMaxPluginArchives = 50;

  bool archiveMode = false;    // tva, tv2, tv3
  bool oneBytePrefix = false;  // tv2
  bool twoBytePrefix = false;  // tv3
  std::string archiveFolder;   // tvadir; empty = the working folder
  std::string secondFolder;    // addtvadir; empty = none
  // arc registrations: "archive path|library path", in registration order.
  std::vector<std::string> pluginArchives;

  ArchiveIndex index;
  LzssWindow lzssWindow;
  // Image and archive plug-in libraries, loaded by file name, kept until exit.
  PluginLibraryCache pluginLibraries;

  // Bytes before the header of every numbered archive.
  uint32_t PrefixLength() const { return (oneBytePrefix ? 1u : 0u) + (twoBytePrefix ? 2u : 0u); }
};

}  // namespace tarv
