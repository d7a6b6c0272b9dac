// Loading the picture an image tag names into a surface.
#pragma once

#include <string_view>

#include "engine/engine_state.h"
#include "graphics/surface.h"

namespace tarv {

// LoadImageTag, then with jpegmode on and no pixels, once more with the
// extension turned into a JPEG one ("bmp" -> "jpg"). True when the surface
// has pixels. The entry point for every command that names a picture.
bool LoadImage(EngineState& state, Surface& surface, std::string_view tag);

// Parses the tag and loads what it names, unless the surface already holds
// that very tag (then only the cell goes back to 0). Errors end the run;
// with jpegmode or noloaderror a missing file leaves the surface empty.
void LoadImageTag(EngineState& state, Surface& surface, std::string_view tag);

// The tag that jpegmode's retry loads: after the last ".", a "b" becomes
// "j", then an "m" "p", then a "p" "g".
std::string JpegModeRetryTag(std::string_view tag);

}  // namespace tarv
