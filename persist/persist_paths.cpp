/*
 * Turns slots and script file names into host paths. Folder makes the choice for all of them: the
 * override first, then the script's folder if it can be written, then the fallback folder. Asking
 * for a path can create folders, even when the caller only wants to read. The fallback is worked
 * out on first need and kept in PersistState.
 */
#include "persist/persist_paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tarv {
namespace {

std::string HostPath(std::string_view script_path) {
  std::string out(script_path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

// An empty folder stays empty, meaning the current one; adding a slash would turn it into the
// root.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

bool WritableFolder(const std::string& folder) {
  std::string probe = folder.empty() ? "." : folder;
  std::error_code ec;
  // A failed creation is not reported here: the access test below then fails and the caller falls
  // back.
  if (!std::filesystem::is_directory(probe, ec)) std::filesystem::create_directories(probe, ec);
  return access(probe.c_str(), W_OK) == 0;
}

uint32_t Fnv1a(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

const std::string& Fallback(EngineState& state) {
  PersistState& p = state.persist;
  if (!p.fallbackChecked) {
    // The flag makes the folder choice and the message happen once per state, however many paths
    // are built.
    p.fallbackChecked = true;
    std::error_code ec;
    // If the current folder cannot be resolved this is empty, and the fallback is named "title".
    std::string real = std::filesystem::canonical(".", ec).string();
    p.fallbackFolder = FallbackFolderFor(real);
    std::filesystem::create_directories(p.fallbackFolder, ec);
    std::fprintf(stderr, "tarv: the title folder is not writable; saved data goes to %s\n",
                 p.fallbackFolder.c_str());
  }
  return p.fallbackFolder;
}

// The folder (with a trailing "/", or empty for the current folder).
std::string Folder(EngineState& state, std::string_view script_folder) {
  const PersistState& p = state.persist;
  // The override is used as given, without the write test, and replaces any folder in the script
  // name.
  if (!p.saveDirOverride.empty()) return WithSlash(p.saveDirOverride);
  std::string folder = HostPath(script_folder);
  if (WritableFolder(folder)) return WithSlash(folder);
  return WithSlash(Fallback(state));
}

}  // namespace

// A variable that is set but empty counts as unset. The hash covers the whole path, so /a/game and
// /b/game get different folders though both are named "game".
std::string FallbackFolderFor(const std::string& real_title_path) {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.local/share";
  } else {
    base = "/tmp";
  }
  std::string name = std::filesystem::path(real_title_path).filename().string();
  if (name.empty()) name = "title";
  // Eight hex digits and the terminator fit well within this.
  char hash[16];
  std::snprintf(hash, sizeof hash, "%08x", Fnv1a(real_title_path));
  return base + "/tarv/" + name + "-" + hash;
}

// With savedir "data", slot 3 is "data/save3.dat"; with no savedir it is "save3.dat".
std::string SlotFilePath(EngineState& state, int32_t slot) {
  return Folder(state, state.persist.saveFolder) + "save" + std::to_string(slot) + ".dat";
}

std::string SlotPicturePath(EngineState& state, int32_t slot) {
  return Folder(state, state.persist.saveFolder) + "save" + std::to_string(slot) + ".ss";
}

std::string SaveFolderFile(EngineState& state, std::string_view name) {
  return Folder(state, state.persist.saveFolder) + std::string(name);
}

std::string CurrentFolderFile(EngineState& state, std::string_view name) {
  return Folder(state, {}) + std::string(name);
}

// The folder part goes through the same choice as the others, so "data\Tarvflog.dat" keeps its
// file name but may end up in the override or fallback folder.
std::string LogFilePath(EngineState& state, std::string_view script_name) {
  std::string path = HostPath(script_name);
  size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  return Folder(state, folder) + file;
}

}  // namespace tarv
