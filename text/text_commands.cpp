#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> TextCommands() {
  return {};
}

}  // namespace tarv
