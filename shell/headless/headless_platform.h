// The headless backend: no window and no audio device, a virtual clock that
// advances only when the engine sleeps, input from an event file, and the
// window picture written as PNG on request.
#pragma once

#include <memory>
#include <string>

#include "shell/platform/platform.h"

namespace tarv::shell {

struct HeadlessOptions {
  std::string eventsFile;     // empty: answer click waits by itself
  std::string screenshotDir;  // where screenshot events write
  uint32_t limitMs = 600000;  // the run ends (exit 3) when the clock would pass it
};

// Creates the headless backend; on a malformed event file prints the reason
// and returns null.
std::unique_ptr<Platform> CreateHeadlessPlatform(const HeadlessOptions& options);

}  // namespace tarv::shell
