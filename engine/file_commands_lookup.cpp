#include "engine/file_commands_lookup.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "archive/archive_lookup.h"
#include "engine/script_error.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

ArchiveReadResult ReadArchived(EngineState& state, std::string_view name, std::string& bytes) {
  std::vector<uint8_t> data;
  ArchiveReadResult result = ReadArchivedFile(state, name, data, nullptr);
  if (result == ArchiveReadResult::Ok) bytes.assign(data.begin(), data.end());
  return result;
}

}  // namespace

FileSource ReadScriptFile(EngineState& state, std::string_view name, std::string& bytes) {
  if (shell::ResourceExists(name)) {
    std::optional<std::string> path = shell::ResolveResource(name);
    return path && shell::ReadWholeFile(*path, bytes) ? FileSource::Loose : FileSource::Missing;
  }
  switch (ReadArchived(state, name, bytes)) {
    case ArchiveReadResult::Ok:
      return FileSource::Archived;
    case ArchiveReadResult::NotFound:
      return FileSource::Missing;
    case ArchiveReadResult::Broken:
      break;
  }
  ScriptError(state, "エラー", "%sが開けませんでした。", name);
}

bool ScriptFileExists(EngineState& state, std::string_view name) {
  if (shell::ResourceExists(name)) return true;
  if (!state.archives.archiveMode) return false;
  std::vector<uint8_t> data;
  return ReadArchivedFile(state, name, data, nullptr) != ArchiveReadResult::NotFound;
}

}  // namespace tarv
