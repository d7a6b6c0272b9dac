/*
 * Maps a regular file read-only and cuts byte ranges out of it. Open drops any earlier mapping
 * before it tries the new path, so spans from Bytes dangle after a second Open or the destructor,
 * and a failed Open leaves the object empty.
 */
#include "archive/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarv {

MappedFile::~MappedFile() {
  Close();
}

void MappedFile::Close() {
  if (data_ && size_ > 0) munmap(const_cast<uint8_t*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

bool MappedFile::Open(const std::string& path) {
  Close();
  // Without O_NONBLOCK the open of a FIFO would wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  // mmap rejects a zero length, so an empty file opens successfully with a null pointer and size
  // 0.
  if (st.st_size > 0) {
    void* mapped = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
      close(fd);
      return false;
    }
    data_ = static_cast<const uint8_t*>(mapped);
    size_ = static_cast<size_t>(st.st_size);
  }
  // The mapping stays valid without the descriptor.
  close(fd);
  return true;
}

std::span<const uint8_t> SubspanWithin(std::span<const uint8_t> bytes, uint64_t offset,
                                       uint64_t length, bool& inside) {
  // Subtracting after the offset check avoids the wrap of offset + length: in 10 bytes, offset 8
  // with length 3 fails because 3 > 2.
  inside = offset <= bytes.size() && length <= bytes.size() - offset;
  if (!inside) return {};
  return bytes.subspan(static_cast<size_t>(offset), static_cast<size_t>(length));
}

std::span<const uint8_t> SubspanClipped(std::span<const uint8_t> bytes, uint64_t offset,
                                        uint64_t length) {
  if (offset >= bytes.size()) return {};
  uint64_t available = bytes.size() - offset;
  return bytes.subspan(static_cast<size_t>(offset),
                       static_cast<size_t>(length < available ? length : available));
}

}  // namespace tarv
