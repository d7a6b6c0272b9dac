#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> SoundCommands() {
  return {};
}

}  // namespace tarv
