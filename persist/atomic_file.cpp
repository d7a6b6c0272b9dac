/*
 * Writes a file by way of a temporary one, reads a file whole and tests for a regular file.
 * ReplaceFileAtomically does each step only while the earlier ones succeed, and the old file stays
 * in place until the final rename. FileDescriptor closes what it holds on early returns.
 */
#include "persist/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace tarv {
namespace {

bool g_stop_before_rename = false;

struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) close(fd);
  }
};

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

void StopReplacementsBeforeRenameForTesting(bool stop) {
  g_stop_before_rename = stop;
}

bool ReplaceFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
  // The template extends the full path, keeping the temporary file in the target's folder: rename
  // cannot cross file systems.
  std::string temp = path + ".tmpXXXXXX";
  FileDescriptor file;
  file.fd = mkstemp(temp.data());
  if (file.fd < 0) return false;
  // mkstemp creates the file readable by its owner alone; this gives it ordinary permissions.
  fchmod(file.fd, 0644);
  bool ok = WriteAll(file.fd, bytes) && fsync(file.fd) == 0;
  // close comes first in the expression so that it runs even after a failed write, and its own
  // failure counts too.
  ok = close(file.fd) == 0 && ok;
  // Keeps the destructor from closing the descriptor a second time.
  file.fd = -1;
  if (ok && g_stop_before_rename) return false;
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  FileDescriptor file;
  file.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) return false;
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = read(file.fd, buffer, sizeof buffer);
    // On a read error, out may already hold the first part of the file.
    if (n < 0) return false;
    if (n == 0) return true;
    out.insert(out.end(), buffer, buffer + n);
  }
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace tarv
