/*
 * Finds plug-in functions by library name, loading each library on first request and keeping its
 * handle in a slot. The destructor closes the handles, so function pointers obtained here must not
 * be used after the cache is gone.
 */
#include "archive/plugin_library_cache.h"

#include <dlfcn.h>

#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// Folds only the ASCII capitals of `text`, so `ending` must be given in lower case.
bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  std::string_view tail = text.substr(text.size() - ending.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != ending[i]) return false;
  }
  return true;
}

std::string ExistingFile(std::string_view name) {
  if (!shell::ResourceExists(name)) return std::string();
  std::optional<std::string> path = shell::ResolveResource(name);
  if (!path) return std::string();
  return path->find('/') == std::string::npos ? "./" + *path : *path;
}

}  // namespace

std::string PluginLibraryPath(std::string_view file_name) {
  if (EndsWithIgnoringCase(file_name, ".dll") || EndsWithIgnoringCase(file_name, ".spi")) {
    // Both endings are four characters long, so "cg.SPI" becomes "cg.so".
    std::string shared_object(file_name.substr(0, file_name.size() - 4));
    shared_object += ".so";
    if (std::string path = ExistingFile(shared_object); !path.empty()) return path;
  }
  return ExistingFile(file_name);
}

PluginLibraryCache::~PluginLibraryCache() {
  for (Slot& slot : slots_) dlclose(slot.handle);
}

void* PluginLibraryCache::FindFunction(std::string_view file_name, const char* symbol) {
  for (Slot& slot : slots_) {
    if (slot.name == file_name) return dlsym(slot.handle, symbol);
  }
  // Checked after the search, so libraries already loaded keep working when the slots are full.
  if (slots_.size() >= kSlotCount) return nullptr;
  std::string path = PluginLibraryPath(file_name);
  if (path.empty()) return nullptr;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // A failed load takes no slot, so the next request tries again.
  if (!handle) return nullptr;
  // The key is the script's spelling, not the path: "A.dll" and "a.dll" take separate slots.
  slots_.push_back({std::string(file_name), handle});
  return dlsym(handle, symbol);
}

}  // namespace tarv
