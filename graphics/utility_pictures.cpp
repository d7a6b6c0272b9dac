/*
 * Loads pictures for the image utilities as 24-bit surfaces and writes the results as BMP files. A
 * load resolves the name, decodes a GIF directly or leaves other types to LoadFileByExtension, and
 * ends in ToRgb24. Failures are reported through the return value, except in MakeFolderFor, which
 * ignores them.
 */
#include "graphics/utility_pictures.h"

#include <algorithm>
#include <filesystem>

#include "graphics/bmp_writer.h"
#include "graphics/gif_decoder.h"
#include "graphics/picture_files.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

bool EndsWithGif(const std::string& name) {
  // Shorter names cannot hold the extension, and the substr below would start out of range.
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return ext == ".gif";
}

}  // namespace

Surface ToRgb24(const Surface& picture) {
  if (picture.bitsPerPixel == 24 || picture.Empty()) return picture;
  Surface out;
  // Pixels index the palette unchecked, so anything but 256 entries gives an empty surface.
  if (picture.bitsPerPixel != 8 || picture.palette.size() != 256 ||
      CreateSurface(out, picture.width, picture.height) != SurfaceResult::Ok) {
    return Surface{};
  }
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint8_t* s = picture.Row(y);
    uint8_t* d = out.Row(y);
    for (int32_t x = 0; x < picture.width; ++x) {
      const PaletteEntry& c = picture.palette[s[x]];
      d[3 * x] = c.blue, d[3 * x + 1] = c.green, d[3 * x + 2] = c.red;
    }
  }
  return out;
}

bool LoadUtilityPicture(EngineState& state, const std::string& name, Surface& out) {
  // Clearing first means that a failed load never leaves an earlier picture in `out`.
  ResetSurface(out);
  std::optional<std::string> path = shell::ResolveResource(name);
  if (!path) return false;
  Surface picture;
  if (EndsWithGif(name)) {
    std::string bytes;
    if (!shell::ReadWholeFile(*path, bytes)) return false;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    if (DecodeGif(std::span(data, bytes.size()), picture) != CodecResult::Ok) return false;
  } else {
    // The utilities say nothing about a file they cannot read.
    const bool quiet = state.graphics.noLoadError;
    state.graphics.noLoadError = true;
    LoadFileByExtension(state, picture, name, *path);
    // The earlier setting is put back rather than false, as the caller may already have silenced
    // load errors.
    state.graphics.noLoadError = quiet;
  }
  out = ToRgb24(picture);
  // This also catches a failed LoadFileByExtension: if `picture` stayed empty, ToRgb24 returns it
  // empty.
  return !out.Empty();
}

bool WriteUtilityBmp(const Surface& picture, const std::string& name) {
  return SaveBmp(picture, shell::PathForNewFile(name)) == SaveBmpResult::Ok;
}

void MakeFolderFor(const std::string& name) {
  const size_t slash = name.find_last_of("\\/");
  // A bare file name, or one whose only separator is the first character, has no folder to make.
  if (slash == std::string::npos || slash == 0) return;
  const std::string folder = name.substr(0, slash);
  if (shell::ResolveResource(folder)) return;
  // With an error code create_directories reports a failure there instead of throwing a filesystem
  // error.
  std::error_code ignored;
  std::filesystem::create_directories(shell::PathForNewFile(folder), ignored);
}

}  // namespace tarv
