/*
 * Turns a script's file name into a path on disk by walking it one part at a time, and reads files
 * once their path is known. SplitName cuts the name and FindEntry looks each part up in the path
 * built so far. ResolveResource gives up at the first part that is missing, while PathForNewFile
 * carries on with the part's UTF-8 form.
 */
#include "shell/platform/resource_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "shell/platform/encoding.h"

namespace tarv::shell {
namespace {

// Folds only A to Z, whatever the locale; bytes from 0x80 up must be equal. The sizes are compared
// first because the loop indexes both views by the length of one.
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// Splits at "\" and "/", skipping empty parts; the second byte of a two-byte
// character is never a separator.
std::vector<std::string> SplitName(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    // A trail byte can have the code of a backslash: 表 is 0x95 0x5C in Shift-JIS, and splitting
    // there would break the name. A lead byte that ends the name has no partner and is copied as a
    // single byte.
    if (IsSjisLeadByte(c) && i + 1 < name.size()) {
      part.push_back(name[i]);
      part.push_back(name[++i]);
    } else if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(std::move(part));
      // The move above leaves the string in an unspecified state, so it must be cleared before it
      // collects the next part.
      part.clear();
    } else {
      part.push_back(static_cast<char>(c));
    }
  }
  if (!part.empty()) parts.push_back(std::move(part));
  return parts;
}

bool IsAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// An empty dir stands for the current folder and adds no slash, which keeps relative names
// relative; "/" is handled apart to avoid a double slash.
std::string Join(const std::string& dir, const std::string& entry) {
  if (dir.empty()) return entry;
  if (dir == "/") return "/" + entry;
  return dir + "/" + entry;
}

// Finds `part` in `dir`: exact name first, then the UTF-8 form, then either
// without regard to ASCII case.
std::optional<std::string> FindEntry(const std::string& dir, const std::string& part) {
  std::string utf8 = IsAscii(part) ? part : Cp932ToUtf8(part);
  struct stat st;
  for (const std::string* candidate : {&part, static_cast<const std::string*>(&utf8)}) {
    if (stat(Join(dir, *candidate).c_str(), &st) == 0) return *candidate;
  }
  // Reached only when neither exact spelling exists. If several entries differ only in case, the
  // first one readdir returns wins, and that order is not specified.
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d)) {
    std::string_view entry = e->d_name;
    if (EqualsIgnoreAsciiCase(entry, part) || EqualsIgnoreAsciiCase(entry, utf8)) {
      found = std::string(entry);
      break;
    }
  }
  closedir(d);
  return found;
}

}  // namespace

std::optional<std::string> ResolveResource(std::string_view sjis_name) {
  if (sjis_name.empty()) return std::nullopt;
  std::vector<std::string> parts = SplitName(sjis_name);
  if (parts.empty()) return std::nullopt;
  // SplitName drops leading separators, so the root has to be restored here. Only "/" makes a name
  // absolute; one that starts with "\" is looked up from the current folder.
  std::string path = (sjis_name[0] == '/') ? "/" : "";
  for (const std::string& part : parts) {
    if (part == ".") continue;
    if (part == "..") {
      path = Join(path, "..");
      continue;
    }
    std::optional<std::string> entry = FindEntry(path, part);
    if (!entry) return std::nullopt;
    path = Join(path, *entry);
  }
  return path;
}

bool ResourceExists(std::string_view sjis_name) {
  std::optional<std::string> path = ResolveResource(sjis_name);
  struct stat st;
  return path && stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string PathForNewFile(std::string_view sjis_name) {
  std::vector<std::string> parts = SplitName(sjis_name);
  if (parts.empty()) return std::string();
  std::string path = (!sjis_name.empty() && sjis_name[0] == '/') ? "/" : "";
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == "." || part == "..") {
      if (part == "..") path = Join(path, "..");
      continue;
    }
    std::optional<std::string> entry = FindEntry(path, part);
    if (entry) {
      path = Join(path, *entry);
    } else {
      // Once a folder is missing, lookups below it find nothing, so the remaining parts are added
      // as given, in UTF-8. With only SAVE on disk, "save\New.dat" becomes "SAVE/New.dat". No
      // folder is created here.
      path = Join(path, IsAscii(part) ? part : Cp932ToUtf8(part));
    }
  }
  return path;
}

namespace {

// Takes over the handle and closes it. A null handle returns false and leaves out as it was.
bool ReadAndClose(FILE* f, std::string& out) {
  if (!f) return false;
  out.clear();
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
  std::fclose(f);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& out) {
  return ReadAndClose(std::fopen(path.c_str(), "rb"), out);
}

FILE* OpenRegularFile(const std::string& path) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; a
  // regular file reads the same with it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  FILE* f = nullptr;
  // Checks the descriptor already open, so the answer holds for the very file that will be read.
  // After fdopen succeeds, closing the FILE also closes the descriptor; until then it must be
  // closed here.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) f = ::fdopen(fd, "rb");
  if (!f) ::close(fd);
  return f;
}

bool ReadRegularFile(const std::string& path, std::string& out) {
  return ReadAndClose(OpenRegularFile(path), out);
}

}  // namespace tarv::shell
