// System screens: the right-click menu, confirmations and the save and load
// menus draw their strings with the menu look over the whole screen, which
// is first dimmed by the menu colour.
#pragma once

#include "engine/engine_state.h"
#include "shell/platform/pixel_buffer.h"

namespace tarv {

// From now on DrawString draws with the menu look; the first string drawn
// dims the screen first.
void OpenSystemScreen(EngineState& state);
// Composes the whole screen without the text window, multiplies it by the
// menu colour and shows it; glyph boxes are restored from this picture.
void DimSystemScreen(EngineState& state);
// DrawString goes back to the text window's look.
void CloseSystemScreen(EngineState& state);
// Puts the dimmed screen back over the area (DisplaySurface only).
void RestoreSystemBackdrop(EngineState& state, const shell::Rect& area);

// Keeps the TextLayer (colour plane and coverage) and puts it back.
class TextLayerCopy {
 public:
  explicit TextLayerCopy(EngineState& state) : state_(state), saved_(state.text.layer) {}
  void PutBack() { state_.text.layer = saved_; }

 private:
  EngineState& state_;
  TextLayer saved_;
};

}  // namespace tarv
