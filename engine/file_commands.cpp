#include "engine/command_registry.h"
#include "engine/subsystem_hooks.h"

namespace tarv {

void CloseCsvFile(EngineState& state) {
  state.files.csvName.clear();
}

std::span<const CommandBinding> FileCommands() {
  return {};
}

}  // namespace tarv
