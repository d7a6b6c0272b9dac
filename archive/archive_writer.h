// Writing archive files: the author tools pack titles with it, and the
// tests build their archives with it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "archive/archive_format.h"

namespace tarv {

struct ArchiveWriterEntry {
  std::string name;  // stored as given: the caller normalises it
  uint8_t kind = 0;  // not written in the plain layout
  std::vector<uint8_t> stored;
  uint32_t uncompressedLength = 0;  // not written in the plain layout
};

// The bytes of an archive: `prefix_length` zero bytes, the header, the
// directory and the entries' data in entry order. None, with the reason,
// when the entries do not fit the format (more than 65535 entries, a name
// with a 0 byte, data past 4 GiB).
std::optional<std::vector<uint8_t>> BuildArchiveBytes(
    std::span<const ArchiveWriterEntry> entries, uint32_t prefix_length,
    ArchiveLayout layout = ArchiveLayout::Numbered, std::string* reason = nullptr);

}  // namespace tarv
