// Where the file a tag names is looked for: a loose file first, then (in
// archive mode) the archives by the name's last three letters, then a copy
// out of the archives or the arc registrations into the temporary folder.
#include <cstdio>
#include <vector>

#include "engine/script_error.h"
#include "graphics/image_plugins.h"
#include "graphics/picture_archive.h"
#include "graphics/picture_files.h"
#include "persist/logs.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

std::string LowerEnding(std::string_view name) {
  std::string ending(name.size() >= 3 ? name.substr(name.size() - 3) : name);
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return ending;
}

bool Quiet(const EngineState& state) {
  return state.graphics.jpegMode || state.graphics.noLoadError;
}

// A JPEG, PNG or BMP name in archive mode: the archives alone are asked.
void LoadArchivedByEnding(EngineState& state, Surface& surface, const std::string& name,
                          const std::string& ending) {
  std::vector<uint8_t> bytes;
  Surface spb;
  const bool bmp = ending == "bmp";
  switch (ReadArchivedPicture(
      state, name, bmp ? ArchivedDecoding::BmpByKind : ArchivedDecoding::AsStored, bytes, &spb)) {
    case ArchivedPicture::NotFound:
      if (Quiet(state)) return;
      if (state.graphics.startupBlankOnMissing) {
        MakeBlankPicture(surface, 2, 2);
        return;
      }
      ScriptError(state, "エラー", "TVAアーカイブからファイル%sがみつかりません", name);
    case ArchivedPicture::StoredBmp:
      ScriptError(state, "エラー", "BMPが圧縮されていません");
    case ArchivedPicture::Broken:
      return;  // no pixels: the load is reported as failed
    case ArchivedPicture::Ok:
      break;
  }
  if (ending == "jpg") {
    (void)LoadJpegFromArchive(state, surface, bytes);
  } else if (ending == "png") {
    (void)LoadPngFromMemory(surface, bytes);
  } else if (!spb.Empty()) {
    AdoptPixels(surface, std::move(spb));
  } else {
    (void)LoadBmpFromMemory(surface, bytes);
  }
}

}  // namespace

TemporaryPicture::~TemporaryPicture() {
  if (!path.empty()) std::remove(path.c_str());
}

bool LoadNamedPicture(EngineState& state, Surface& surface, const std::string& name,
                      TemporaryPicture& temporary) {
  if (state.persist.fileLogOn) NoteFileShown(state, name);

  if (shell::ResourceExists(name)) {
    LoadFileByExtension(state, surface, name, *shell::ResolveResource(name));
    return true;
  }
  if (state.archives.archiveMode) {
    const std::string ending = LowerEnding(name);
    if (ending == "jpg" || ending == "png" || ending == "bmp") {
      LoadArchivedByEnding(state, surface, name, ending);
      return true;
    }
    std::vector<uint8_t> bytes;
    if (ReadArchivedPicture(state, name, ArchivedDecoding::AsStored, bytes, nullptr) ==
        ArchivedPicture::Ok) {
      std::optional<std::string> library = FindImagePlugin(state.graphics, ending);
      if (!library) {
        // Quietly the load goes on without pixels, which is then reported
        // as a failed load (unless jpegmode retries it).
        if (Quiet(state)) return true;
        ScriptError(state, "ロードエラー", "ファイル%sを開けません。", name);
      }
      Surface picture;
      if (LoadSusieFromMemory(state, picture, bytes, *library)) {
        AdoptPixels(surface, std::move(picture));
        return true;
      }
    }
  }
  if (ExtractPictureToTemp(state, name, temporary.path)) {
    LoadFileByExtension(state, surface, name, temporary.path);
    return true;
  }
  temporary.path.clear();
  if (state.graphics.startupBlankOnMissing) {
    MakeBlankPicture(surface, 2, 2);
    return true;
  }
  if (Quiet(state)) return false;
  ScriptError(state, "ロードエラー", "ファイル%sを開けません。", name);
}

}  // namespace tarv
