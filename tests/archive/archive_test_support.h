// Helpers of the archive tests: a title folder that is the current folder
// for the life of the test, an engine state with a temporary folder, and
// bit strings.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "archive/archive_writer.h"
#include "engine/engine_state.h"

namespace tarv::testing {

// A fresh folder made current; the previous current folder comes back and
// the folder is removed at the end.
class CurrentTitleFolder {
 public:
  CurrentTitleFolder() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "tarv-archive-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    std::filesystem::current_path(folder_);
    std::filesystem::create_directory("temp");
  }
  ~CurrentTitleFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(folder_, ec);
  }
  CurrentTitleFolder(const CurrentTitleFolder&) = delete;
  CurrentTitleFolder& operator=(const CurrentTitleFolder&) = delete;

  const std::string& Path() const { return folder_; }
  // The engine's temporary folder inside the title folder, with a trailing "/".
  std::string TempFolder() const { return folder_ + "/temp/"; }

  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::filesystem::path path = std::filesystem::path(folder_) / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& name, const std::string& text) const {
    Write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  void WriteArchive(const std::string& name, const std::vector<ArchiveWriterEntry>& entries,
                    uint32_t prefix = 0, ArchiveLayout layout = ArchiveLayout::Numbered) const {
    Write(name, *BuildArchiveBytes(entries, prefix, layout));
  }

 private:
  std::filesystem::path previous_;
  std::string folder_;
};

inline std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A stored entry whose uncompressed length is its size.
inline ArchiveWriterEntry StoredEntry(const std::string& name, const std::string& contents) {
  return {name, 0, Bytes(contents), static_cast<uint32_t>(contents.size())};
}

// Bytes from a string of "0" and "1" (other characters ignored), most
// significant bit first, the last byte padded with 0 bits.
inline std::vector<uint8_t> BitString(const std::string& bits) {
  std::vector<uint8_t> out;
  int used = 0;
  for (char c : bits) {
    if (c != '0' && c != '1') continue;
    if (used == 0) out.push_back(0);
    if (c == '1') out.back() |= static_cast<uint8_t>(0x80 >> used);
    used = (used + 1) % 8;
  }
  return out;
}

inline std::unique_ptr<EngineState> StateWithTemp(const CurrentTitleFolder& title) {
  auto state = std::make_unique<EngineState>();
  state->script.tempFolder = title.TempFolder();
  return state;
}

}  // namespace tarv::testing

#include "engine/command_registry.h"

namespace tarv::testing {

// Runs one built-in command whose arguments are `arguments` (script text).
inline void RunCommand(EngineState& state, const char* name, const std::string& arguments) {
  state.script.buffer.text = arguments + std::string(8, '\0');
  state.script.buffer.length = static_cast<int32_t>(arguments.size());
  state.script.position = 0;
  FindBuiltinCommand(name)->handler(state);
}

}  // namespace tarv::testing
