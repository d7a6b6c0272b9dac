// The plug-in libraries loaded by file name (image, archive and other
// plug-ins): up to 256, each loaded once and kept until the engine ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarv {

class PluginLibraryCache {
 public:
  static constexpr size_t kSlotCount = 256;

  PluginLibraryCache() = default;
  ~PluginLibraryCache();
  PluginLibraryCache(const PluginLibraryCache&) = delete;
  PluginLibraryCache& operator=(const PluginLibraryCache&) = delete;

  // The function `symbol` of the library the script calls `file_name`
  // (matched byte for byte, case-sensitive); loads the library into a free
  // slot on first use. Null when it cannot be loaded, lacks the function, or
  // every slot is taken.
  void* FindFunction(std::string_view file_name, const char* symbol);

  size_t LoadedCount() const { return slots_.size(); }

 private:
  struct Slot {
    std::string name;
    void* handle = nullptr;
  };
  std::vector<Slot> slots_;
};

// The shared object that stands for a script's library name: "name.dll" or
// "name.spi" is looked for as "name.so" beside it first, then as given.
// Empty when neither exists. The result always holds a "/", so the dynamic
// loader never searches the system folders for it.
std::string PluginLibraryPath(std::string_view file_name);

}  // namespace tarv
