#include "engine/file_commands_lookup.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_index.h"
#include "archive/archive_lookup.h"
#include "archive/extract.h"
#include "engine/script_error.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// The archives registered with arc can only copy a file out: it goes to
// the temporary folder under its base name, is read and removed again.
bool ReadFromPluginArchives(EngineState& state, std::string_view name, std::string& bytes) {
  if (state.script.tempFolder.empty()) return false;
  std::string temp_path = TempPathForName(state.script.tempFolder, name);
  if (temp_path.empty() || !ExtractFromPluginArchives(state, name, temp_path)) return false;
  bool read = shell::ReadWholeFile(temp_path, bytes);
  ::unlink(temp_path.c_str());
  return read;
}

}  // namespace

FileSource ReadScriptFile(EngineState& state, std::string_view name, std::string& bytes) {
  std::optional<std::string> path = shell::ResolveResource(name);
  struct stat st;
  if (path && ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    return shell::ReadRegularFile(*path, bytes) ? FileSource::Loose : FileSource::Missing;
  }
  std::optional<ArchiveEntryLocation> entry;
  if (state.archives.archiveMode) entry = FindArchiveEntry(state.archives, name);
  if (!entry) {
    return ReadFromPluginArchives(state, name, bytes) ? FileSource::Archived : FileSource::Missing;
  }
  // Copying an entry out gives an empty file for a kind it does not know;
  // the script reads the same.
  if (entry->kind > static_cast<uint8_t>(ArchiveKind::Lzss)) {
    bytes.clear();
    return FileSource::Archived;
  }
  std::vector<uint8_t> data;
  switch (ReadArchiveEntry(state, *entry, ArchiveDecoding::ByKind, data, nullptr)) {
    case ArchiveReadResult::Ok:
      bytes.assign(data.begin(), data.end());
      return FileSource::Archived;
    case ArchiveReadResult::NotFound:
    case ArchiveReadResult::Broken:
      break;
  }
  // As when the entry is copied out: an SPB picture or damaged data.
  ScriptError(state, "エラー", "%sが開けませんでした。", name);
}

bool ScriptFileExists(EngineState& state, std::string_view name) {
  if (shell::ResourceExists(name)) return true;
  return state.archives.archiveMode && FindArchiveEntry(state.archives, name).has_value();
}

}  // namespace tarv
