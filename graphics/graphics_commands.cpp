#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> GraphicsCommands() {
  return {};
}

}  // namespace tarv
