// The button layer: the button table's operations, the hover drawing and
// the button wait.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

enum class ButtonWaitMode : uint8_t {
  Plain,      // btnwait, btnwait2: the text window is hidden first
  Text,       // textbtnwait: skip and auto mode end the wait with 0
  Selection,  // selectbtnwait: the custom selection's buttons
};

// Waits for the player and returns the clicked button's number, 0 for a
// click on nothing, or a negative code: -1 right click, -2/-3 wheel forward
// and backward with usewheel, -2 (-5 with usewheel) time-out, -4 the pointer
// left btnarea, and the key codes of the getcursor ... getzxc switches.
int32_t ButtonWait(EngineState& state, ButtonWaitMode mode);

// Appends a button, reporting the table's overflow as a script error.
void AppendButton(EngineState& state, const ButtonDef& button);

// Draws a story-text button of the page in linkColour or, highlighted, in
// linkActiveColour; a button that wrapped is drawn in its two parts.
void RedrawTextButton(EngineState& state, size_t index, bool highlighted);

}  // namespace tarv
