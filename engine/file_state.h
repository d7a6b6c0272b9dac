// The one open CSV file, the debug-log switch and the programs started by
// winexec and shell.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarv {

// An owned file descriptor, closed when replaced or destroyed.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Closes the descriptor held and holds `fd` instead.
  void Reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Gives up ownership without closing.
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

struct FileState {
  std::string csvName;  // the script's file name; empty when no CSV file is open
  // 1 read mode, 0 write mode; kept by a mode text not understood. Before
  // any mode was given it is read mode, so a mistyped mode never replaces
  // the file the script meant to read.
  int32_t csvReading = 1;
  int32_t csvScrambled = 0;    // every byte is scrambled (modes "rc", "wc")
  int32_t csvFromArchive = 0;  // read out of an archive
  int32_t csvFirstRecord = 0;  // set by csvopen for writing, cleared by the first csvwrite

  // Read mode: the whole file, descrambled, and how far csvread has got.
  std::string csvData;
  size_t csvReadPosition = 0;
  bool csvReachedEnd = false;  // a read ran into the end of the file

  // Write mode: the records go to a temporary file beside the target, which
  // replaces the target when the file is closed, so that an interrupted
  // write never destroys the previous file.
  UniqueFd csvWriteFd;
  std::string csvTempPath;
  std::string csvTargetPath;
  bool csvWriteFailed = false;  // a write was refused: the target is left as it was
  int csvExitCleanup = 0;       // id of the exit clean-up that commits the file

  // debuglog: non-zero appends the debug trace to "debuglog.txt".
  int32_t debugLogOn = 0;

  // Programs started without waiting for them, reaped once they end.
  std::vector<int> startedPrograms;
};

}  // namespace tarv
