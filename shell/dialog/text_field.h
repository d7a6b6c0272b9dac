// `textfield`: an edit field inside the game screen that the script waits on.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"
#include "shell/platform/pixel_buffer.h"

namespace tarv {

struct TextFieldRequest {
  shell::Rect area;  // screen pixels, right and bottom exclusive
  int32_t fontWidth = 0, fontHeight = 0;
  bool fullWidthOnly = false;
};

// Runs the field over `text` (Shift-JIS) until Enter, Tab or Escape on an
// empty field finishes it; the field's text is left in `text`. Returns true
// when Tab finished it.
bool RunTextField(EngineState& state, const TextFieldRequest& request, std::string& text);

}  // namespace tarv
