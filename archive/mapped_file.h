// A whole file mapped read-only into memory, for reading archive
// directories and entries as byte spans.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tarv {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // Maps the regular file at `path` (a host path); false when it cannot be
  // opened or is not a regular file.
  [[nodiscard]] bool Open(const std::string& path);
  std::span<const uint8_t> Bytes() const { return {data_, size_}; }

 private:
  void Close();
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// The `length` bytes at `offset`, or an empty span with `inside` false when
// they do not all lie within `bytes`.
std::span<const uint8_t> SubspanWithin(std::span<const uint8_t> bytes, uint64_t offset,
                                       uint64_t length, bool& inside);
// As many of the `length` bytes at `offset` as `bytes` holds.
std::span<const uint8_t> SubspanClipped(std::span<const uint8_t> bytes, uint64_t offset,
                                        uint64_t length);

}  // namespace tarv
