// The graphics subsystem's command families, joined by GraphicsCommands().
#pragma once

#include <span>

#include "engine/command_registry.h"

namespace tarv {

// jpegmode, noloaderror, spi, transmode.
std::span<const CommandBinding> ImageCommands();

}  // namespace tarv
