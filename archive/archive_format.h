// The archive file layout: big-endian numbers, a header of entry count and
// data start after an optional variant prefix, then a directory of
// 0-terminated names with their kind, offset and lengths. The plain layout
// read for "scrunarc.dll" registrations has no prefix, kind or
// uncompressed length.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tarv {

// Longest entry name the engine looks up; longer names are skipped.
inline constexpr size_t kMaxArchiveNameBytes = 255;

enum class ArchiveKind : uint8_t { Stored = 0, SpbPicture = 1, Lzss = 2 };

// Each byte "A".."Z" becomes its small letter, also where it is the second
// byte of a two-byte character: how the index keeps stored names.
std::string LowerArchiveName(std::string_view name);
// A name to look up (or to store): "/" becomes "\" and it is lower-cased
// as above.
std::string NormaliseArchiveName(std::string_view name);
// The index bucket of a normalised name: the sum of every byte, taken as a
// signed 8-bit value, times its 0-based position, modulo 256.
uint8_t ArchiveNameBucket(std::string_view normalised_name);

enum class ArchiveLayout { Numbered, Plain };

struct ArchiveDirectoryEntry {
  std::string_view name;  // as stored, without the 0 byte; a view into the file
  uint8_t kind = 0;       // 0 for the plain layout
  uint32_t offset = 0;    // from data start
  uint32_t storedLength = 0;
  uint32_t uncompressedLength = 0;  // the stored length for the plain layout
  uint32_t position = 0;            // data start + offset (32-bit, as stored files expect)
};

// Reads an archive directory out of the file's bytes, entry by entry.
class ArchiveDirectoryReader {
 public:
  ArchiveDirectoryReader(std::span<const uint8_t> file, uint32_t prefix_length,
                         ArchiveLayout layout = ArchiveLayout::Numbered);

  // Reads the header; false (and Truncated()) when the file ends first.
  [[nodiscard]] bool ReadHeader();
  uint16_t EntryCount() const { return entryCount_; }
  uint32_t DataStart() const { return dataStart_; }

  // The next directory entry; false when every entry was read or the file
  // ends inside the directory (Truncated() tells which).
  [[nodiscard]] bool Next(ArchiveDirectoryEntry& entry);

  bool Truncated() const { return truncated_; }
  // Why the directory is broken, for messages ("entry 12 runs past the end").
  const std::string& Reason() const { return reason_; }

 private:
  bool ReadU32(uint32_t& value);
  void Fail(std::string reason);
  void FailEntry(const char* what);

  std::span<const uint8_t> file_;
  size_t cursor_ = 0;
  ArchiveLayout layout_;
  uint16_t entryCount_ = 0;
  uint32_t dataStart_ = 0;
  uint32_t entriesRead_ = 0;
  bool truncated_ = false;
  std::string reason_;
};

}  // namespace tarv
