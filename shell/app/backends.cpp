/*
 * Chooses one backend: headless runs get just the three options they use, windowed runs pass all
 * options to SDL, and builds without SDL report an error and return null.
 */
#include "shell/app/backends.h"

#include <cstdio>

#include "shell/headless/headless_platform.h"
#ifdef TARV_HAVE_SDL
#include "shell/sdl/sdl_platform.h"
#endif

namespace tarv::app {

std::unique_ptr<shell::Platform> CreateBackend(const Options& options) {
  if (options.headless) {
    shell::HeadlessOptions h;
    h.eventsFile = options.eventsFile;
    h.screenshotDir = options.screenshotDir;
    h.limitMs = options.limitMs;
    return shell::CreateHeadlessPlatform(h);
  }
#ifdef TARV_HAVE_SDL
  return shell::CreateSdlPlatform(options);
#else
  std::fprintf(stderr, "tarv: this build has no window backend; run with --headless\n");
  return nullptr;
#endif
}

}  // namespace tarv::app
