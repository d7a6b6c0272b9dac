// Hit testing and hover drawing of the button wait.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

// The hovered button at a window position: an index into the button table,
// or the table's size plus the index of a page text button; -1 for none.
int32_t FindHoveredButton(EngineState& state, int32_t x, int32_t y, bool with_text_buttons);

// Draws a button as hovered or back as it normally shows.
void DrawButtonHover(EngineState& state, int32_t index, bool hovered);

// The number the wait returns for a hovered index (-1: none).
int32_t HoveredButtonNumber(const EngineState& state, int32_t index);

// True where a sprite's current cell has an opaque pixel at (x, y),
// counted from the sprite's top-left corner.
bool SpriteOpaqueAt(const Surface& picture, int32_t x, int32_t y);

// Whether any action-sprite button or text button with an action exists.
bool AnyActions(const EngineState& state, bool with_text_buttons);

// Runs the default action and then `action`, and shows what they changed.
void RunHoverActions(EngineState& state, const std::string* action);

}  // namespace tarv
