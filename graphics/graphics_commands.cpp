#include <vector>

#include "engine/command_registry.h"
#include "graphics/scene_commands.h"

namespace tarv {
namespace {

std::vector<CommandBinding> JoinFamilies(
    std::initializer_list<std::span<const CommandBinding>> lists) {
  std::vector<CommandBinding> all;
  for (std::span<const CommandBinding> list : lists)
    all.insert(all.end(), list.begin(), list.end());
  return all;
}

}  // namespace

std::span<const CommandBinding> GraphicsCommands() {
  static const std::vector<CommandBinding> all =
      JoinFamilies({SceneCommands(), SpriteCommands(), EffectCommands()});
  return all;
}

}  // namespace tarv
