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
// Extended sprites, and the scaled, rotated and matrix drawing commands.
std::span<const CommandBinding> ExtendedSpriteCommands();   // extended_sprite_commands.cpp
std::span<const CommandBinding> TransformedDrawCommands();  // transformed_draw_commands.cpp
// Drawing onto the display surface, the screen copies and blt.
std::span<const CommandBinding> OffscreenCommands();  // offscreen_commands.cpp
// Bars and number displays.
std::span<const CommandBinding> OverlayCommands();  // overlay_commands.cpp
// Screenshots, getwindowsize; mousecursor.
std::span<const CommandBinding> ScreenshotCommands();  // screenshot_commands.cpp
std::span<const CommandBinding> PointerCommands();     // pointer_commands.cpp
// The image utilities: alpha pictures, sheets, text pictures, picture tools.
std::span<const CommandBinding> UtilityCommands();      // utility_commands.cpp
std::span<const CommandBinding> FontSheetCommands();    // font_sheet_commands.cpp
std::span<const CommandBinding> PictureToolCommands();  // picture_tool_commands.cpp

}  // namespace tarv
