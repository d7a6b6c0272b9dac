/*
 * Joins the plain file, CSV and process command families into one table, built on the first call
 * and kept so that the returned span stays valid.
 */
#include <vector>

#include "engine/command_registry.h"
#include "engine/file_commands_families.h"

namespace tarv {

std::span<const CommandBinding> FileCommands() {
  static const std::vector<CommandBinding> all = [] {
    std::vector<CommandBinding> bindings;
    for (auto family : {PlainFileCommands, CsvCommands, ProcessCommands}) {
      for (const CommandBinding& b : family()) bindings.push_back(b);
    }
    return bindings;
  }();
  return all;
}

}  // namespace tarv
