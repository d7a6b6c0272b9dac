// What the text window takes from the scene composition: the display
// surface, composing an area, presenting it, the window transition, the
// animation step and the sprite blit.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"
#include "text/pixel_view.h"

namespace tarv {

// DisplaySurface: the picture the window shows; glyphs are blended into it.
PixelView DisplayPixels(EngineState& state);
// Copies the area of DisplaySurface to the window and shows it.
void PresentDisplay(EngineState& state, const shell::Rect& area);
// Brings the area of DisplaySurface back to the composed scene (without
// showing it).
void ComposeIntoDisplay(EngineState& state, const shell::Rect& area);
// Marks the area (inclusive corners), composes what is marked and shows it,
// through the window transition or at once.
void RefreshTextArea(EngineState& state, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     bool window_effect);
// The periodic animation step run between the messages of every wait.
void RunAnimationStep(EngineState& state);
// Draws the current cell of a picture at (x, y) with its transparency.
void DrawPictureCell(EngineState& state, const PixelView& target, Surface& picture, int32_t x,
                     int32_t y, const shell::Rect& clip);
// Loads an image tag into a picture holder (a missing file leaves it blank).
void LoadPicture(EngineState& state, const std::string& tag, Surface& picture);
// Shows or hides a sprite that follows the text window.
void SetWindowChipVisible(EngineState& state, int32_t sprite, bool visible);
// Width of one visible cell of a picture.
int32_t PictureCellWidth(const Surface& picture);

}  // namespace tarv
