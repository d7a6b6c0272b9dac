// Until the archive subsystem offers entry look-up, extraction and its
// plug-in library cache: archived pictures come through ReadArchivedFile,
// and plug-in libraries are loaded here.
#include "graphics/picture_archive.h"

#include <dlfcn.h>

#include <cstdio>

#include "archive/archive_lookup.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

struct LoadedLibrary {
  std::string name;
  void* handle = nullptr;
};

std::vector<LoadedLibrary>& Libraries() {
  static std::vector<LoadedLibrary> libraries;
  return libraries;
}

std::string LibraryPath(std::string_view name) {
  std::vector<std::string> candidates;
  if (name.size() > 4) {
    std::string ending(name.substr(name.size() - 4));
    for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (ending == ".spi" || ending == ".dll") {
      candidates.push_back(std::string(name.substr(0, name.size() - 4)) + ".so");
    }
  }
  candidates.emplace_back(name);
  for (const std::string& candidate : candidates) {
    if (!shell::ResourceExists(candidate)) continue;
    std::optional<std::string> path = shell::ResolveResource(candidate);
    if (!path || path->empty()) continue;
    // A path with a "/" keeps the dynamic loader from searching system folders.
    return (*path)[0] == '/' ? *path : "./" + *path;
  }
  return {};
}

}  // namespace

ArchivedPicture ReadArchivedPicture(EngineState& state, std::string_view name,
                                    ArchivedDecoding decoding, std::vector<uint8_t>& bytes,
                                    Surface* spb_picture) {
  switch (ReadArchivedFile(state, name, bytes,
                           decoding == ArchivedDecoding::BmpByKind ? spb_picture : nullptr)) {
    case ArchiveReadResult::Ok:
      return ArchivedPicture::Ok;
    case ArchiveReadResult::NotFound:
      return ArchivedPicture::NotFound;
    case ArchiveReadResult::Broken:
      return ArchivedPicture::Broken;
  }
  return ArchivedPicture::Broken;
}

bool ExtractPictureToTemp(EngineState& state, std::string_view name, std::string& temp_path) {
  std::vector<uint8_t> bytes;
  if (ReadArchivedFile(state, name, bytes, nullptr) != ArchiveReadResult::Ok) return false;
  size_t base = name.find_last_of("\\/");
  std::string base_name(base == std::string_view::npos ? name : name.substr(base + 1));
  if (base_name.empty() || base_name == "." || base_name == "..") return false;
  temp_path = state.script.tempFolder + base_name;
  FILE* f = std::fopen(temp_path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

bool DecodeSpbPicture(std::span<const uint8_t> /*bytes*/, Surface& /*picture*/) {
  return false;
}

void* FindPluginFunction(EngineState& /*state*/, std::string_view library, const char* symbol) {
  std::vector<LoadedLibrary>& libraries = Libraries();
  for (const LoadedLibrary& loaded : libraries) {
    if (loaded.name == library) return dlsym(loaded.handle, symbol);
  }
  if (libraries.size() >= 256) return nullptr;
  const std::string path = LibraryPath(library);
  if (path.empty()) return nullptr;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  libraries.push_back({std::string(library), handle});
  return dlsym(handle, symbol);
}

}  // namespace tarv
