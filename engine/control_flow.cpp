/*
 * Joins the bindings of the control-flow families into one vector, built on the first call and
 * kept in static storage so the returned span stays valid.
 */
#include <vector>

#include "engine/command_registry.h"
#include "engine/control_flow_families.h"

namespace tarv {

std::span<const CommandBinding> ControlFlowCommands() {
  static const std::vector<CommandBinding> all = [] {
    std::vector<CommandBinding> bindings;
    for (auto family : {JumpCommands, LoopCommands, ConditionCommands, SubroutineCommands,
                        TextHookCommands, DevelopmentCommands}) {
      for (const CommandBinding& b : family()) bindings.push_back(b);
    }
    return bindings;
  }();
  return all;
}

}  // namespace tarv
