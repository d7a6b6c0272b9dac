// PNG pictures of the window: what `screenshot` events write.
#pragma once

#include <string>

#include "shell/platform/pixel_buffer.h"

namespace tarv::shell {

// Writes the picture as an 8-bit RGB PNG; false with the reason in `error`.
[[nodiscard]] bool WritePng(const PixelBuffer& picture, const std::string& path,
                            std::string& error);

// Writes DIR/NAME.png, reporting a failure on standard error (the run goes on).
void WriteScreenshot(const PixelBuffer& picture, const std::string& folder,
                     const std::string& name);

}  // namespace tarv::shell
