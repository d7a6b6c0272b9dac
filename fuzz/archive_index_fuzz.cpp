// Archive directories: the index build and the plain layout's reader.
#include <cstdint>
#include <cstdlib>

#include "archive/archive_format.h"
#include "archive/archive_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::span<const uint8_t> file(data + 1, size - 1);
  // One index for every run: its buckets keep their storage.
  static tarv::ArchiveIndex index;
  for (auto& bucket : index.buckets) bucket.clear();
  (void)tarv::AddArchiveToIndex(index, 0, file, data[0] % 4);
  for (const auto& bucket : index.buckets) {
    for (const tarv::ArchiveEntry& entry : bucket) {
      if (tarv::FindInIndex(index, entry.name) == nullptr) std::abort();
    }
  }
  tarv::ArchiveDirectoryReader plain(file, 0, tarv::ArchiveLayout::Plain);
  tarv::ArchiveDirectoryEntry entry;
  if (plain.ReadHeader()) {
    while (plain.Next(entry)) {
    }
  }
  return 0;
}
