/*
 * Joins the command tables of five families into one list, built on the first call and kept in a
 * static vector, so the returned span stays valid afterwards.
 */
#include <vector>

#include "engine/command_registry.h"
#include "engine/variable_commands_families.h"

namespace tarv {

std::span<const CommandBinding> VariableCommands() {
  static const std::vector<CommandBinding> all = [] {
    std::vector<CommandBinding> bindings;
    for (auto family : {AssignmentCommands, ArithmeticCommands, StringCommands, HostQueryCommands,
                        DeclarationCommands}) {
      for (const CommandBinding& b : family()) bindings.push_back(b);
    }
    return bindings;
  }();
  return all;
}

}  // namespace tarv
