#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> ArchiveCommands() {
  return {};
}

}  // namespace tarv
