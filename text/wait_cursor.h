// The cursor shown during a click wait: the screen under it is kept, its
// cells animate on their own clock, and the screen is put back at the end.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine_state.h"

namespace tarv {

class WaitCursorDisplay {
 public:
  // Starts showing cursor `index` (0 or 1) for a wait with the text pen at
  // (pen_x, pen_y): saves the area under it. The first cell appears one cell
  // duration later; a cursor of a single cell is never drawn.
  void Begin(EngineState& state, int32_t index, int32_t pen_x, int32_t pen_y);
  // Advances the animation when its cell duration has passed and redraws.
  void Step(EngineState& state);
  // Puts the saved screen back and shows it.
  void End(EngineState& state);
  bool Shown() const { return index_ >= 0; }

 private:
  int32_t index_ = -1;
  int32_t x_ = 0, y_ = 0, w_ = 0, h_ = 0;  // saved area
  int32_t draw_x_ = 0, draw_y_ = 0;
  uint32_t last_step_ = 0;
  std::vector<uint8_t> saved_;
};

// Loads the cursor picture for `setcursor` / `abssetcursor` and at reset.
void SetWaitCursor(EngineState& state, int32_t index, const std::string& tag, int32_t x, int32_t y,
                   bool relative);

}  // namespace tarv
