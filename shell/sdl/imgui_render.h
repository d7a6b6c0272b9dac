// Drawing Dear ImGui's output with the SDL renderer, shared by the menu bar
// and the dialogs (each has its own ImGui context).
#pragma once

#include <SDL.h>

struct ImDrawData;

namespace tarv::shell {

// Draws the draw lists of a rendered ImGui frame (drawable pixels).
void RenderImGuiDrawData(SDL_Renderer* renderer, const ImDrawData* data);

}  // namespace tarv::shell
