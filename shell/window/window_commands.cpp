/*
 * Registers no script commands: WindowCommands returns an empty span.
 */
#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> WindowCommands() {
  return {};
}

}  // namespace tarv
