// The table of platform backends, chosen by the command line.
#pragma once

#include <memory>

#include "shell/app/options.h"
#include "shell/platform/platform.h"

namespace tarv::app {

// Creates the backend the options ask for; null (after saying why on
// standard error) when it cannot start.
std::unique_ptr<shell::Platform> CreateBackend(const Options& options);

}  // namespace tarv::app
