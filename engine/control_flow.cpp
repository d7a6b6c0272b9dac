#include "engine/command_registry.h"
#include "engine/labels.h"

namespace tarv {
namespace {

void CommandGoto(EngineState& state) {
  std::string label;
  ReadLabelName(state, label);
  JumpToLabel(state, label);
}

}  // namespace

std::span<const CommandBinding> ControlFlowCommands() {
  static constexpr CommandBinding kCommands[] = {{"goto", CommandGoto}};
  return kCommands;
}

}  // namespace tarv
