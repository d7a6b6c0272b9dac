/*
 * Lays out a complete archive in memory, in the form ArchiveDirectoryReader reads. A first pass
 * checks the names and adds up the directory size, because the header must give the data start
 * before any entry is written. Two more passes then write the directory and the data, both in
 * entry order.
 */
#include "archive/archive_writer.h"

namespace tarv {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
  PutU16(out, value >> 16);
  PutU16(out, value & 0xFFFF);
}

std::nullopt_t Refuse(std::string* reason, const std::string& text) {
  if (reason) *reason = text;
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> BuildArchiveBytes(std::span<const ArchiveWriterEntry> entries,
                                                      uint32_t prefix_length, ArchiveLayout layout,
                                                      std::string* reason) {
  if (entries.size() > 0xFFFF) return Refuse(reason, "more than 65535 files");
  const bool numbered = layout == ArchiveLayout::Numbered;
  // Starts with the 6 header bytes. The prefix is left out, as readers add it to the position
  // themselves.
  uint64_t data_start = 6;
  for (const ArchiveWriterEntry& entry : entries) {
    if (entry.name.find('\0') != std::string::npos) {
      return Refuse(reason, "a file name holds a 0 byte");
    }
    // Besides the name and its 0 byte, a numbered entry takes 1 byte of kind and three 32-bit
    // numbers (13), a plain one two numbers (8). A single numbered entry "a.txt" takes 5 + 1 + 13
    // = 19 bytes, so its data starts at 25.
    data_start += entry.name.size() + 1 + (numbered ? 13 : 8);
  }
  uint64_t end = data_start;
  for (const ArchiveWriterEntry& entry : entries) end += entry.stored.size();
  // Summed in 64 bits; once this holds, the 32-bit casts and the running offset below cannot lose
  // bits.
  if (end > 0xFFFFFFFFu) return Refuse(reason, "the archive would be larger than 4 GiB");

  std::vector<uint8_t> out(prefix_length, 0);
  out.reserve(prefix_length + static_cast<size_t>(end));
  PutU16(out, static_cast<uint32_t>(entries.size()));
  PutU32(out, static_cast<uint32_t>(data_start));
  uint32_t offset = 0;
  for (const ArchiveWriterEntry& entry : entries) {
    out.insert(out.end(), entry.name.begin(), entry.name.end());
    out.push_back(0);
    if (numbered) out.push_back(entry.kind);
    PutU32(out, offset);
    PutU32(out, static_cast<uint32_t>(entry.stored.size()));
    if (numbered) PutU32(out, entry.uncompressedLength);
    offset += static_cast<uint32_t>(entry.stored.size());
  }
  // Must keep the order of the directory loop, whose offsets assume the data follow each other
  // without gaps.
  for (const ArchiveWriterEntry& entry : entries) {
    out.insert(out.end(), entry.stored.begin(), entry.stored.end());
  }
  return out;
}

}  // namespace tarv
