#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> PluginCommands() {
  return {};
}

}  // namespace tarv
