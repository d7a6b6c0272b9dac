// The command families of the scene and the effects; GraphicsCommands joins them.
#pragma once

#include <span>

#include "engine/command_registry.h"

namespace tarv {

std::span<const CommandBinding> SceneCommands();   // scene_commands.cpp
std::span<const CommandBinding> SpriteCommands();  // sprite_commands.cpp
std::span<const CommandBinding> EffectCommands();  // effect_commands.cpp

}  // namespace tarv
