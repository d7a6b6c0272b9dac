// The picture loader's file side: finding the file a tag names (loose,
// archived, through the archive plug-ins) and decoding it by its extension.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "graphics/surface.h"

namespace tarv {

// A temporary copy of an archived file, deleted when this goes away.
struct TemporaryPicture {
  std::string path;
  TemporaryPicture() = default;
  TemporaryPicture(const TemporaryPicture&) = delete;
  TemporaryPicture& operator=(const TemporaryPicture&) = delete;
  ~TemporaryPicture();
};

// Finds the named file and loads it into the surface's pixels, keeping its
// attributes (mode and cells decide how a PNG with alpha is laid out). A
// missing file is reported, or silently leaves no pixels (jpegmode,
// noloaderror), or gives a blank 2x2 picture (StartupBlankOnMissing).
// False when the whole load ends here, without its later steps and checks.
[[nodiscard]] bool LoadNamedPicture(EngineState& state, Surface& surface, const std::string& name,
                                    TemporaryPicture& temporary);

// Loads a file by the extension of `name` (jpg, jpeg, png, spb, bmp, or a
// registered plug-in's). `path` is where its bytes are.
void LoadFileByExtension(EngineState& state, Surface& surface, std::string_view name,
                         const std::string& path);

// Format loaders: each fills the surface's pixels and returns whether it did.
bool LoadBmpFile(Surface& surface, const std::string& path);
bool LoadBmpFromMemory(Surface& surface, std::span<const uint8_t> bytes);
bool LoadPngFromMemory(Surface& surface, std::span<const uint8_t> bytes);
// A JPEG that cannot be decoded is a script error.
bool LoadJpegFile(EngineState& state, Surface& surface, const std::string& path);
bool LoadJpegFromArchive(EngineState& state, Surface& surface, std::span<const uint8_t> bytes);

// Gives the surface blank (black) pixels of that size.
void MakeBlankPicture(Surface& surface, int32_t width, int32_t height);

}  // namespace tarv
