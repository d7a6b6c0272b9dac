// DrawString: a string drawn on the text window's grid or at a pixel
// position, for selections, text buttons and menus.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// Draws the text in the colour (0xRRGGBB). A non-negative x or y is a cell
// (column, line), updated in place; a negative one is the pixel position
// -x or -y. On system screens the menu look is used over the whole screen
// (see text/system_screen.h). In cell mode strings wrap inside the window (with kinsoku) and
// the next string starts on a new line. Returns the characters drawn in
// cell mode, at most the window's columns; 0 in pixel mode.
int32_t DrawString(EngineState& state, std::string_view text, int32_t& x, int32_t& y,
                   int32_t colour);

}  // namespace tarv
