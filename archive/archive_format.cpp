/*
 * Lower-cases and normalises entry names, hashes them into index buckets, and walks an archive's
 * directory straight out of its bytes. ReadHeader has to run before Next, because it sets the
 * entry count that ends the walk and the data start that offsets are added to; without it Next
 * finds no entries. One cursor moves from the end of the prefix through header and entries. The
 * first read that would pass the end of the file records a reason and stops the walk for good.
 */
#include "archive/archive_format.h"

#include <cstring>

namespace tarv {

std::string LowerArchiveName(std::string_view name) {
  std::string out(name);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return out;
}

std::string NormaliseArchiveName(std::string_view name) {
  std::string out = LowerArchiveName(name);
  for (char& c : out) {
    if (c == '/') c = '\\';
  }
  return out;
}

uint8_t ArchiveNameBucket(std::string_view normalised_name) {
  uint32_t sum = 0;
  for (size_t i = 0; i < normalised_name.size(); ++i) {
    // The byte at position 0 is multiplied by 0, so it has no say in the bucket: "ab" gives 97 * 0
    // + 98 * 1 = 98, and "xb" lands there too.
    int32_t value = static_cast<int8_t>(normalised_name[i]);
    sum += static_cast<uint32_t>(value) * static_cast<uint32_t>(i);
  }
  // Unsigned wrap-around keeps the low byte of the true sum, which is its
  // non-negative remainder modulo 256.
  return static_cast<uint8_t>(sum & 0xFF);
}

ArchiveDirectoryReader::ArchiveDirectoryReader(std::span<const uint8_t> file,
                                               uint32_t prefix_length, ArchiveLayout layout)
    : file_(file), cursor_(prefix_length), layout_(layout) {}

void ArchiveDirectoryReader::Fail(std::string reason) {
  truncated_ = true;
  reason_ = std::move(reason);
}

// The entry number is 0-based, since entriesRead_ only goes up once an entry is complete.
void ArchiveDirectoryReader::FailEntry(const char* what) {
  Fail("entry " + std::to_string(entriesRead_) + " " + what);
}

bool ArchiveDirectoryReader::ReadU32(uint32_t& value) {
  // The first test keeps the unsigned subtraction from wrapping, as the cursor may start past the
  // end when the prefix is longer than the file.
  if (cursor_ > file_.size() || file_.size() - cursor_ < 4) return false;
  const uint8_t* p = file_.data() + cursor_;
  value = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  cursor_ += 4;
  return true;
}

bool ArchiveDirectoryReader::ReadHeader() {
  // Six bytes are the 16-bit count and the 32-bit data start together, so the ReadU32 that ends
  // this method cannot run short.
  if (cursor_ > file_.size() || file_.size() - cursor_ < 6) {
    Fail("the archive ends before its header");
    return false;
  }
  entryCount_ = static_cast<uint16_t>((file_[cursor_] << 8) | file_[cursor_ + 1]);
  cursor_ += 2;
  return ReadU32(dataStart_);
}

// When this returns false after a failure, `entry` may already hold the name or other fields of
// the incomplete entry.
bool ArchiveDirectoryReader::Next(ArchiveDirectoryEntry& entry) {
  if (truncated_ || entriesRead_ >= entryCount_) return false;
  if (cursor_ >= file_.size()) {
    FailEntry("starts past the end of the archive");
    return false;
  }
  const uint8_t* start = file_.data() + cursor_;
  const void* zero = std::memchr(start, 0, file_.size() - cursor_);
  if (!zero) {
    FailEntry("has a name that runs past the end of the archive");
    return false;
  }
  size_t name_length = static_cast<size_t>(static_cast<const uint8_t*>(zero) - start);
  // No copy is made: the name is valid only as long as the file's bytes stay in memory.
  entry.name = std::string_view(reinterpret_cast<const char*>(start), name_length);
  cursor_ += name_length + 1;

  entry.kind = 0;
  if (layout_ == ArchiveLayout::Numbered) {
    if (cursor_ >= file_.size()) {
      FailEntry("runs past the end of the archive");
      return false;
    }
    entry.kind = file_[cursor_++];
  }
  if (!ReadU32(entry.offset) || !ReadU32(entry.storedLength)) {
    FailEntry("runs past the end of the archive");
    return false;
  }
  // Stands for the plain layout, which has no third length; for the numbered one the condition
  // below reads the real value over it.
  entry.uncompressedLength = entry.storedLength;
  if (layout_ == ArchiveLayout::Numbered && !ReadU32(entry.uncompressedLength)) {
    FailEntry("runs past the end of the archive");
    return false;
  }
  // Neither this sum nor the lengths are compared with the file size here, so whoever fetches the
  // data has to bound them.
  entry.position = dataStart_ + entry.offset;
  ++entriesRead_;
  return true;
}

}  // namespace tarv
