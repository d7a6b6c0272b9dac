// The archives registered with arc: the plain layout of "scrunarc.dll",
// read by the engine itself, and archive plug-ins.
#include <cstring>

#include "archive/archive_format.h"
#include "archive/extract.h"
#include "archive/mapped_file.h"
#include "archive/susie_archive_plugin.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// Cuts after the last separator of either kind, so "plug\x.dll" and "plug/x.dll" both give
// "x.dll"; a path without one comes back whole.
std::string_view FileNamePart(std::string_view path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Walks the directory from its start and writes the stored bytes of the first entry with the
// normalised name to temp_path, undecoded. That first match decides: if its range leaves the
// archive, the result is false and no later duplicate is tried.
bool ExtractFromPlainArchive(const std::string& archive_name, std::string_view name,
                             const std::string& temp_path) {
  std::optional<std::string> path = shell::ResolveResource(archive_name);
  MappedFile archive;
  if (!path || !archive.Open(*path)) return false;
  std::string normalised = NormaliseArchiveName(name);
  ArchiveDirectoryReader directory(archive.Bytes(), 0, ArchiveLayout::Plain);
  ArchiveDirectoryEntry entry;
  if (!directory.ReadHeader()) return false;
  while (directory.Next(entry)) {
    if (entry.name != normalised) continue;
    bool inside = false;
    std::span<const uint8_t> data =
        SubspanWithin(archive.Bytes(), entry.position, entry.storedLength, inside);
    return inside && WriteWholeFile(temp_path, data);
  }
  return false;
}

// Works in two calls: GetFileInfo looks the name up and fills the record, then GetFile takes the
// record's position to find the same file again. GetFile receives only the temp folder, so the
// plug-in picks the file name itself.
bool ExtractWithPlugin(EngineState& state, const std::string& archive_name,
                       const std::string& library, std::string_view name) {
  auto get_info = reinterpret_cast<SusieGetFileInfo>(
      state.archives.pluginLibraries.FindFunction(library, "GetFileInfo"));
  auto get_file = reinterpret_cast<SusieGetFile>(
      state.archives.pluginLibraries.FindFunction(library, "GetFile"));
  if (!get_info || !get_file) return false;
  std::optional<std::string> resolved = shell::ResolveResource(archive_name);
  // An archive name that does not resolve is still handed to the plug-in as given.
  std::string archive = resolved ? *resolved : archive_name;
  std::string requested(name);
  SusieFileInfo info;
  // Zeroing first means a plug-in that reports success without setting a position is caught by the
  // zero check below.
  std::memset(&info, 0, sizeof info);
  if (get_info(archive.c_str(), 0, requested.c_str(), kSusieIgnoreCase, &info) != 0) return false;
  if (info.position == 0) return false;
  // A local copy, because GetFile takes a non-const destination pointer.
  std::string destination = state.script.tempFolder;
  return get_file(archive.c_str(), static_cast<long>(info.position), destination.data(),
                  kSusieFileToFile, nullptr, 0) == 0;
}

}  // namespace

// Tries the registrations in order until one delivers the file; a failure just moves on to the
// next. On success through a plug-in, temp_path may be changed to the name found on disk.
bool ExtractFromPluginArchives(EngineState& state, std::string_view name, std::string& temp_path) {
  for (const std::string& registration : state.archives.pluginArchives) {
    size_t bar = registration.find('|');
    if (bar == std::string::npos) continue;
    // The first bar splits: "a.arc|b.dll" gives archive "a.arc" and library "b.dll".
    std::string archive = registration.substr(0, bar);
    std::string library = registration.substr(bar + 1);
    // The plain layout is read here; that library is never loaded.
    if (FileNamePart(library) == "scrunarc.dll") {
      if (ExtractFromPlainArchive(archive, name, temp_path)) return true;
    } else if (ExtractWithPlugin(state, archive, library, name)) {
      // The plug-in names the file as its archive does, which may differ
      // from the requested name in letter case.
      if (std::optional<std::string> written = shell::ResolveResource(temp_path)) {
        temp_path = *written;
      }
      return true;
    }
  }
  return false;
}

}  // namespace tarv
