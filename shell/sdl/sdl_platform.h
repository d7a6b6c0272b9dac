// The window backend: an SDL2 window that shows the window picture scaled
// to its size, with the operating system's input, clock and message boxes.
#pragma once

#include <memory>

#include "shell/app/options.h"
#include "shell/platform/platform.h"

namespace tarv::shell {

// Opens the (hidden) window; without a display, or on a malformed event
// file, says why on standard error and returns null.
std::unique_ptr<Platform> CreateSdlPlatform(const app::Options& options);

}  // namespace tarv::shell
