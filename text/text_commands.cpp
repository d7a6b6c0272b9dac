#include <vector>

#include "engine/command_registry.h"
#include "text/text_commands_families.h"

namespace tarv {

std::span<const CommandBinding> TextCommands() {
  static const std::vector<CommandBinding> all = [] {
    std::vector<CommandBinding> bindings;
    for (auto family : {TextWindowCommands, TextDisplayCommands}) {
      for (const CommandBinding& b : family()) bindings.push_back(b);
    }
    return bindings;
  }();
  return all;
}

}  // namespace tarv
