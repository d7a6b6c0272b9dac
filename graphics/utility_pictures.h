// Pictures the image utilities read and write: loose files in the working
// folder in any format the engine decodes (GIF too), as 24-bit pictures,
// written through the engine's BMP writer.
#pragma once

#include <string>

#include "engine/engine_state.h"
#include "graphics/surface.h"

namespace tarv {

// Loads the named loose file (BMP, JPEG, PNG, SPB, GIF or a registered
// plug-in's format) as a 24-bit picture; false, silently, when it is
// missing or cannot be decoded.
bool LoadUtilityPicture(EngineState& state, const std::string& name, Surface& out);

// The picture as 24 bits (8-bit pictures through their palette).
Surface ToRgb24(const Surface& picture);

// Writes the picture under a script file name; false when it cannot.
bool WriteUtilityBmp(const Surface& picture, const std::string& name);

// The folder of a script file name (the part before the last "\" or "/"),
// made when missing.
void MakeFolderFor(const std::string& name);

}  // namespace tarv
