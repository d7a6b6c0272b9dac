/*
 * Joins the graphics command families into one list, built on the first call and kept in a static
 * vector. The returned span points into that vector, so it must not be changed once built.
 */
#include <vector>

#include "engine/command_registry.h"
#include "graphics/graphics_command_families.h"

namespace tarv {

std::span<const CommandBinding> GraphicsCommands() {
  static const std::vector<CommandBinding> all = [] {
    std::vector<CommandBinding> bindings;
    for (auto family :
         {ImageCommands, SceneCommands, SpriteCommands, EffectCommands, ExtendedSpriteCommands,
          TransformedDrawCommands, OffscreenCommands, OverlayCommands, ScreenshotCommands,
          PointerCommands, UtilityCommands, FontSheetCommands, PictureToolCommands}) {
      for (const CommandBinding& b : family()) bindings.push_back(b);
    }
    return bindings;
  }();
  return all;
}

}  // namespace tarv
