/*
 * Animates a small picture over the display while a wait runs. SetWaitCursor fills a slot in the
 * shared text state, and a WaitCursorDisplay then goes through Begin, repeated Step calls and End.
 * Begin copies the pixels under the cursor, Step puts them back before drawing the next cell, and
 * End restores them for good. End must come before anything else changes the screen, or old pixels
 * would be written over the new ones.
 */
#include "text/wait_cursor.h"

#include <algorithm>
#include <cstring>

#include "engine/wrapping_math.h"
#include "shell/platform/platform.h"
#include "text/scene_seam.h"

namespace tarv {

void SetWaitCursor(EngineState& state, int32_t index, const std::string& tag, int32_t x, int32_t y,
                   bool relative) {
  WaitCursor& c = state.text.cursors[static_cast<size_t>(index)];
  c.tag = tag;
  LoadPicture(state, tag, c.picture);
  c.offsetX = x;
  c.offsetY = y;
  c.relative = relative ? 1 : 0;
}

void WaitCursorDisplay::Begin(EngineState& state, int32_t index, int32_t pen_x, int32_t pen_y) {
  WaitCursor& c = state.text.cursors[static_cast<size_t>(index)];
  index_ = index;
  state.text.shownCursor = index;
  draw_x_ = c.relative ? WrappingAdd(pen_x, c.offsetX) : c.offsetX;
  draw_y_ = c.relative ? WrappingAdd(pen_y, c.offsetY) : c.offsetY;
  Surface& p = c.picture;
  p.cell = 0;
  // A step of 0 would never advance. A -1 left by an earlier wait in mode 2 corrects itself: 0 - 1
  // is out of range, so Step turns it to 1.
  if (p.cellStep == 0) p.cellStep = 1;
  last_step_ = state.platform->Now();
  PixelView view = DisplayPixels(state);
  // The saved area is the cursor's box with a one-pixel border, within the
  // screen; a cursor placed off the screen saves nothing.
  x_ = static_cast<int32_t>(std::clamp<int64_t>(int64_t{draw_x_} - 1, 0, view.width));
  y_ = static_cast<int32_t>(std::clamp<int64_t>(int64_t{draw_y_} - 1, 0, view.height));
  // With draw_x_ 10 and a cell 16 wide, x_ is 9, right is 27 and w_ is 18. The 64-bit sums keep
  // extreme offsets from overflowing.
  int64_t right = std::min<int64_t>(view.width, int64_t{draw_x_} + PictureCellWidth(p) + 1);
  int64_t bottom = std::min<int64_t>(view.height, int64_t{draw_y_} + p.height + 1);
  w_ = NoPixels(view) ? 0 : static_cast<int32_t>(std::max<int64_t>(0, right - x_));
  h_ = NoPixels(view) ? 0 : static_cast<int32_t>(std::max<int64_t>(0, bottom - y_));
  if (w_ == 0 || h_ == 0) w_ = h_ = 0;
  saved_.resize(static_cast<size_t>(w_) * h_ * 3);
  for (int32_t j = 0; j < h_; ++j) {
    std::memcpy(saved_.data() + static_cast<size_t>(j) * w_ * 3, view.Row(y_ + j) + 3 * x_,
                static_cast<size_t>(w_) * 3);
  }
}

void WaitCursorDisplay::Step(EngineState& state) {
  if (index_ < 0) return;
  Surface& p = state.text.cursors[static_cast<size_t>(index_)].picture;
  if (p.cellCount <= 1 || p.pixels.empty()) return;
  uint32_t now = state.platform->Now();
  int32_t duration = p.cellDuration;
  // A negative cellDuration means that each cell has its own duration; a cell without an entry
  // gets 0.
  if (duration < 0) {
    size_t k = static_cast<size_t>(std::max(0, p.cell));
    duration = k < p.cellDurations.size() ? p.cellDurations[k] : 0;
  }
  if (now - last_step_ <= static_cast<uint32_t>(std::max(0, duration))) return;
  last_step_ = now;
  int32_t next = p.cell + p.cellStep;
  if (next >= p.cellCount || next < 0) {
    // Mode 1 stays on its last cell. Mode 2 turns back, so three cells run 0, 1, 2, 1, 0; other
    // modes start again at 0.
    if (p.animationMode == 1) return;
    if (p.animationMode == 2) {
      p.cellStep = -p.cellStep;
      next = p.cell + p.cellStep;
      if (next < 0 || next >= p.cellCount) next = 0;
    } else {
      next = 0;
    }
  }
  p.cell = next;
  PixelView view = DisplayPixels(state);
  for (int32_t j = 0; j < h_; ++j) {
    std::memcpy(view.Row(y_ + j) + 3 * x_, saved_.data() + static_cast<size_t>(j) * w_ * 3,
                static_cast<size_t>(w_) * 3);
  }
  shell::Rect area{x_, y_, x_ + w_, y_ + h_};
  DrawPictureCell(state, view, p, draw_x_, draw_y_, area);
  PresentDisplay(state, area);
}

void WaitCursorDisplay::End(EngineState& state) {
  if (index_ < 0) return;
  PixelView view = DisplayPixels(state);
  for (int32_t j = 0; j < h_; ++j) {
    std::memcpy(view.Row(y_ + j) + 3 * x_, saved_.data() + static_cast<size_t>(j) * w_ * 3,
                static_cast<size_t>(w_) * 3);
  }
  PresentDisplay(state, shell::Rect{x_, y_, x_ + w_, y_ + h_});
  // A repeated End now does nothing.
  index_ = -1;
  state.text.shownCursor = -1;
}

}  // namespace tarv
