/*
 * Reads whole picture files into memory, decodes them by format and hands the pixels to the
 * caller's surface. Each loader decodes into a local Surface and calls AdoptPixels only on
 * success, so a failed decode leaves the target as it was. BMP and PNG failures come back as
 * false, while a JPEG failure ends in a script error. LoadFileByExtension picks the loader and
 * drops its result, so its callers must look at the surface to learn whether pixels arrived.
 */
#include "graphics/picture_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <vector>

#include "engine/script_error.h"
#include "graphics/bmp_decoder.h"
#include "graphics/image_plugins.h"
#include "graphics/jpeg_decoder.h"
#include "graphics/picture_archive.h"
#include "graphics/png_decoder.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

// Picture files are never larger than this; a bigger one is not read.
constexpr uint64_t kMaxPictureFileBytes = uint64_t{256} << 20;

// An empty file counts as read and gives no bytes; rejecting it is left to the decoder.
bool ReadPictureFile(const std::string& path, std::vector<uint8_t>& bytes) {
  bytes.clear();
  struct stat st;
  // The size is checked before the buffer is allocated from it, and only regular files pass, since
  // st_size means little for others.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) > kMaxPictureFileBytes) {
    return false;
  }
  FILE* f = shell::OpenRegularFile(path);
  if (!f) return false;
  bytes.resize(static_cast<size_t>(st.st_size));
  const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  // After a short read the buffer shrinks to what arrived, so decoders never see the zero filling
  // as file data.
  bytes.resize(got);
  return true;
}

// Takes the text after the last dot, so "A.B.JPG" gives "jpg" and a name without a dot gives an
// empty string. Only A to Z are changed, whatever the locale.
std::string LowerExtension(std::string_view name) {
  const size_t dot = name.rfind('.');
  std::string ext(dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1));
  for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ext;
}

// Callers go on as if they had succeeded after this call, so it must never return.
[[noreturn]] void JpegFailed(EngineState& state) {
  ScriptError(state, "エラー", "JPEGがロード出来ません。OLEが使えません");
}

}  // namespace

void MakeBlankPicture(Surface& surface, int32_t width, int32_t height) {
  Surface blank;
  if (CreateSurface(blank, width, height) == SurfaceResult::Ok) {
    AdoptPixels(surface, std::move(blank));
  }
}

bool LoadBmpFromMemory(Surface& surface, std::span<const uint8_t> bytes) {
  Surface picture;
  if (DecodeBmp(bytes, picture) != DibResult::Ok) return false;
  AdoptPixels(surface, std::move(picture));
  return true;
}

bool LoadBmpFile(Surface& surface, const std::string& path) {
  std::vector<uint8_t> bytes;
  return ReadPictureFile(path, bytes) && LoadBmpFromMemory(surface, bytes);
}

bool LoadPngFromMemory(Surface& surface, std::span<const uint8_t> bytes) {
  Surface picture;
  // The layout depends on the surface's own mode and cell count, so both must be set before the
  // load.
  if (DecodePng(bytes, picture, surface.mode == kModeAlpha, surface.cellCount) != CodecResult::Ok) {
    return false;
  }
  AdoptPixels(surface, std::move(picture));
  return true;
}

// Returns true or does not return at all.
bool LoadJpegFile(EngineState& state, Surface& surface, const std::string& path) {
  std::vector<uint8_t> bytes;
  Surface picture;
  if (!ReadPictureFile(path, bytes) || DecodeJpeg(bytes, picture) != CodecResult::Ok) {
    JpegFailed(state);
  }
  AdoptPixels(surface, std::move(picture));
  return true;
}

bool LoadJpegFromArchive(EngineState& state, Surface& surface, std::span<const uint8_t> bytes) {
  if (state.graphics.jpegInMemory) {
    Surface picture;
    if (DecodeJpeg(bytes, picture) == CodecResult::Ok) {
      AdoptPixels(surface, std::move(picture));
      return true;
    }
    // The switch lasts beyond this picture: later archived JPEGs skip the memory attempt and go
    // straight to the file.
    state.graphics.jpegInMemory = false;
  }
  // The way round a decoder that cannot read from memory: a temporary file.
  TemporaryPicture temporary;
  // The path is set before the file is opened, so the destructor removes the file even if it is
  // only partly written.
  temporary.path = state.script.tempFolder + "dm.jpg";
  FILE* f = std::fopen(temporary.path.c_str(), "wb");
  if (!f) JpegFailed(state);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose stands first so that the file is closed even after a failed write. It also reports
  // errors that appear only when buffered data is flushed, and the file must be complete before it
  // is read back.
  if (std::fclose(f) != 0 || !written) JpegFailed(state);
  return LoadJpegFile(state, surface, temporary.path);
}

void LoadFileByExtension(EngineState& state, Surface& surface, std::string_view name,
                         const std::string& path) {
  const std::string ext = LowerExtension(name);
  if (ext == "jpg" || ext == "jpeg") {
    LoadJpegFile(state, surface, path);
    return;
  }
  if (ext == "bmp") {
    (void)LoadBmpFile(surface, path);
    return;
  }
  if (ext == "png" || ext == "spb") {
    std::vector<uint8_t> bytes;
    if (!ReadPictureFile(path, bytes)) return;
    if (ext == "png") {
      (void)LoadPngFromMemory(surface, bytes);
    } else if (Surface picture; DecodeSpbPicture(bytes, picture)) {
      AdoptPixels(surface, std::move(picture));
    }
    return;
  }
  // Plug-ins are asked only for extensions not handled above, so one registered for "png" is not
  // used here.
  if (std::optional<std::string> library = FindImagePlugin(state.graphics, ext)) {
    Surface picture;
    // A plug-in that fails leaves the surface alone and raises no error here; the error below is
    // for extensions without a loader.
    if (LoadSusieFile(state, picture, path, *library)) AdoptPixels(surface, std::move(picture));
    return;
  }
  if (!state.graphics.jpegMode && !state.graphics.noLoadError) {
    ScriptError(state, "ロードエラー", "ファイル%sを開けません。", name);
  }
}

}  // namespace tarv
