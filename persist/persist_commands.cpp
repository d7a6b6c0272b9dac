#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> PersistCommands() {
  return {};
}

}  // namespace tarv
