/*
 * Derives a lock file name from a hash of the current folder and holds an flock on it through a
 * descriptor kept in g_lock_fd.
 */
#include "shell/platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tarv::shell {
namespace {

int g_lock_fd = -1;

}  // namespace

bool TakeInstanceLock() {
  char real[PATH_MAX];
  // The resolved path gives the same name when the folder is reached through a symbolic link.
  if (!realpath(".", real)) return true;
  uint64_t hash = 1469598103934665603ull;
  for (const char* p = real; *p; ++p) {
    hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = runtime && *runtime ? runtime : (tmp && *tmp ? tmp : "/tmp");
  char name[64];
  std::snprintf(name, sizeof name, "/tarv-%016llx.lock", static_cast<unsigned long long>(hash));
  // Close-on-exec keeps started programs from inheriting the descriptor and holding the lock after
  // this process ends.
  int fd = open((dir + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  // Stays open on purpose, since closing it would drop the lock.
  g_lock_fd = fd;
  return true;
}

void ReleaseInstanceLock() {
  if (g_lock_fd < 0) return;
  close(g_lock_fd);
  g_lock_fd = -1;
}

}  // namespace tarv::shell
