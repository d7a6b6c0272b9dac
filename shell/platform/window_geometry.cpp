/*
 * Keeps a window's place in a small text file named by a hash of the working folder, and works out
 * the scale for a first opening. Saving and loading both ask WindowGeometryPath for the name, so
 * they meet at the same file only while the working folder and the environment stay the same.
 * Loading passes the text through ParseWindowGeometry, which yields either six numbers in range or
 * nothing.
 */
#include "shell/platform/window_geometry.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "shell/platform/resource_path.h"

namespace tarv::shell {
namespace {

// Bounding sizes and places by 32768 keeps a sum such as x + width far from int32_t overflow.
constexpr int32_t kMaxExtent = 1 << 15;

// Makes every missing folder of the path; false when one cannot be made.
bool MakeFolders(const std::string& path) {
  // Starting at 1 skips the root slash, and running up to size() includes the last folder: "/a/b"
  // tries "/a", then "/a/b".
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at != path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    struct stat st;
    if (stat(part.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return false;
      continue;
    }
    if (mkdir(part.c_str(), 0700) != 0) return false;
  }
  return true;
}

// A relative XDG_STATE_HOME is passed over in favour of HOME; with neither absolute the result is
// empty, and nothing is loaded or saved.
std::string StateFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state && *state == '/') return std::string(state) + "/tarv/windows";
  const char* home = std::getenv("HOME");
  if (home && *home == '/') return std::string(home) + "/.local/state/tarv/windows";
  return {};
}

}  // namespace

std::string FormatWindowGeometry(const WindowGeometry& g) {
  char text[160];
  std::snprintf(text, sizeof text, "screen %d %d\nwindow %d %d %d %d\n", g.screenWidth,
                g.screenHeight, g.x, g.y, g.width, g.height);
  return text;
}

std::optional<WindowGeometry> ParseWindowGeometry(std::string_view text) {
  std::string copy(text);
  WindowGeometry g;
  char end = 0;
  // The spaces in the format also match line breaks. The final %c catches trailing text: a seventh
  // conversion makes the count differ from 6.
  if (std::sscanf(copy.c_str(), "screen %d %d window %d %d %d %d %c", &g.screenWidth,
                  &g.screenHeight, &g.x, &g.y, &g.width, &g.height, &end) != 6) {
    return std::nullopt;
  }
  auto extent = [](int32_t v) { return v > 0 && v <= kMaxExtent; };
  auto place = [](int32_t v) { return v > -kMaxExtent && v < kMaxExtent; };
  if (!extent(g.screenWidth) || !extent(g.screenHeight) || !extent(g.width) || !extent(g.height) ||
      !place(g.x) || !place(g.y)) {
    return std::nullopt;
  }
  return g;
}

std::string WindowGeometryPath() {
  std::string folder = StateFolder();
  char real[PATH_MAX];
  if (folder.empty() || !realpath(".", real)) return {};
  // The hash wraps modulo 2^64. Changing either constant renames the files, and places already
  // saved are no longer found.
  uint64_t hash = 1469598103934665603ull;
  for (const char* p = real; *p; ++p)
    hash = (hash ^ static_cast<unsigned char>(*p)) * 1099511628211ull;
  char name[40];
  std::snprintf(name, sizeof name, "/%016llx", static_cast<unsigned long long>(hash));
  return folder + name;
}

std::optional<WindowGeometry> LoadWindowGeometry() {
  std::string path = WindowGeometryPath();
  std::string text;
  if (path.empty() || !ReadWholeFile(path, text)) return std::nullopt;
  return ParseWindowGeometry(text);
}

bool SaveWindowGeometry(const WindowGeometry& g) {
  std::string path = WindowGeometryPath();
  if (path.empty() || !MakeFolders(path.substr(0, path.rfind('/')))) return false;
  // The same folder means the same file system, which rename needs.
  std::string temp = path + ".new";
  int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::string text = FormatWindowGeometry(g);
  bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // The call stands before "&& ok" so that sync and close still run after a failed write, and the
  // descriptor is not leaked.
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    unlink(temp.c_str());
    return false;
  }
  return true;
}

int32_t StartScale(float dpi, int32_t picture_w, int32_t picture_h, int32_t usable_w,
                   int32_t usable_h) {
  if (picture_w <= 0 || picture_h <= 0) return 1;
  // Rounds to the nearest step: 120 dpi gives floor(1.75) = 1, 144 dpi gives floor(2.0) = 2.
  int32_t scale = dpi > 0 ? static_cast<int32_t>(std::floor(dpi / 96.0f + 0.5f)) : 1;
  if (scale < 1) scale = 1;
  // The products are 64-bit so that a large picture cannot overflow. A 1280x720 picture at 2 needs
  // 2560x1440, so a 1920x1080 area brings it down to 1; at 1 it stops, fitting or not.
  while (scale > 1 &&
         (int64_t{picture_w} * scale > usable_w || int64_t{picture_h} * scale > usable_h)) {
    --scale;
  }
  return scale;
}

}  // namespace tarv::shell
