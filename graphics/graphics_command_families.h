// The graphics subsystem's command families, joined by GraphicsCommands().
#pragma once

#include <span>

#include "engine/command_registry.h"

namespace tarv {

// jpegmode, noloaderror, spi, transmode.
std::span<const CommandBinding> ImageCommands();
// Scene layers, sprites, and the transition effects with the shakes and repaint.
std::span<const CommandBinding> SceneCommands();   // scene_commands.cpp
std::span<const CommandBinding> SpriteCommands();  // sprite_commands.cpp
std::span<const CommandBinding> EffectCommands();  // effect_commands.cpp

}  // namespace tarv
