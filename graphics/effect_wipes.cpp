// Blinds (types 2-5), the diagonal wipes (6-9) and the scrolls (11-14).
#include <cstring>

#include "graphics/effect_frame.h"
#include "graphics/effect_types.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

// Copies a one-pixel column of the new scene to the window, or does nothing when x lies outside
// the area. RunDiagonalWipe depends on that check: many of its 24 lines start or end a frame
// beyond an edge.
void CopyColumn(EngineState& state, int32_t x, const shell::Rect& area) {
  if (x < area.left || x >= area.right) return;
  CopyToWindow(state, state.graphics.scene.sceneBuffer, {x, area.top, x + 1, area.bottom});
}

// Row counterpart of CopyColumn, with the same silent skip outside the area.
void CopyRow(EngineState& state, int32_t y, const shell::Rect& area) {
  if (y < area.top || y >= area.bottom) return;
  CopyToWindow(state, state.graphics.scene.sceneBuffer, {area.left, y, area.right, y + 1});
}

// Moves the window picture's rows by dx pixels (positive: right), leaving
// the uncovered columns as they were.
void ScrollWindowSideways(shell::PixelBuffer& window, int32_t dx) {
  // Bytes of each row that survive the shift. The magnitude of dx must not exceed the width, or
  // the subtraction goes negative before the conversion to size_t.
  size_t keep = static_cast<size_t>(window.width - (dx < 0 ? -dx : dx)) * 3;
  for (int32_t y = 0; y < window.height; ++y) {
    uint8_t* row = window.RowFromTop(y);
    if (dx > 0) {
      // Source and destination overlap within the row, so this has to be memmove.
      std::memmove(row + dx * 3, row, keep);
    } else {
      // dx is negative here, so the source lies to the right of the row's start.
      std::memmove(row, row - dx * 3, keep);
    }
  }
}

// Moves the window picture by dy rows (positive: down).
void ScrollWindowUpDown(shell::PixelBuffer& window, int32_t dy) {
  size_t rows = static_cast<size_t>(window.height - (dy < 0 ? -dy : dy));
  size_t bytes = rows * static_cast<size_t>(window.stride);
  // Memory holds the bottom row first: moving the picture down moves bytes
  // towards the start.
  size_t shift = static_cast<size_t>(dy < 0 ? -dy : dy) * window.stride;
  if (dy > 0) {
    std::memmove(window.bytes.data(), window.bytes.data() + shift, bytes);
  } else {
    std::memmove(window.bytes.data() + shift, window.bytes.data(), bytes);
  }
}

}  // namespace

void RunBlinds(EngineState& state, int32_t type, int64_t duration, const shell::Rect& area) {
  // Types 2 and 3 work in columns, 4 and 5 in rows; the odd ones run from the far side of each
  // 16-pixel slat.
  const bool columns = type == 2 || type == 3;
  const bool backwards = type == 3 || type == 5;
  // Step m copies the lines at offsets m, m + 16, m + 32 and so on, so after 16 steps each line of
  // the area has been copied exactly once.
  for (int32_t i = 0; i < 16; ++i) {
    EffectStep step(state);
    int32_t m = backwards ? 15 - i : i;
    if (columns) {
      for (int32_t x = area.left + m; x < area.right; x += 16) CopyColumn(state, x, area);
    } else {
      for (int32_t y = area.top + m; y < area.bottom; y += 16) CopyRow(state, y, area);
    }
    PresentArea(state, area);
    step.Finish(duration / 16);
  }
}

void RunDiagonalWipe(EngineState& state, int32_t type, int64_t duration, const shell::Rect& area) {
  const bool columns = type == 6 || type == 7;
  const bool backwards = type == 7 || type == 9;
  const int64_t w = state.script.screenWidth, h = state.script.screenHeight;
  // Highest offset of the leading line: 1169 for a width of 640, 1009 for a height of 480. It
  // exceeds the screen size because the last of the 24 lines trails the leading one by 23 * 23 =
  // 529 pixels.
  const int32_t last = static_cast<int32_t>(columns ? w * 1170 / 640 - 1 : h * 1010 / 480 - 1);
  // Shares the duration among the frames: at width 640 this is duration / 48, at height 480
  // duration / 42.
  const int64_t step_ms = columns ? duration * w / 30720 : duration * h / 20160;
  auto frame = [&](int32_t off) {
    EffectStep step(state);
    // The lines stand 23 pixels apart while a frame advances by 24, so each line lands right
    // beside one from the frame before and the stripes widen. Forwards, column 30 is copied at off
    // 168, by j = 6: 168 - 138 = 30.
    for (int32_t j = 0; j < 24; ++j) {
      if (columns) {
        CopyColumn(state, off - 23 * j, area);
      } else {
        CopyRow(state, off - 23 * j, area);
      }
    }
    PresentArea(state, area);
    step.Finish(step_ms);
  };
  if (backwards) {
    for (int32_t off = last; off >= 0; off -= 24) frame(off);
  } else {
    for (int32_t off = 0; off <= last; off += 24) frame(off);
  }
}

void RunScroll(EngineState& state, int32_t type, int64_t duration) {
  shell::PixelBuffer& window = state.platform->WindowPicture();
  const Surface& fresh = state.graphics.scene.sceneBuffer;
  const int32_t w = state.script.screenWidth, h = state.script.screenHeight;
  // The loops below index the window's rows with the script's screen size, so both sizes must
  // agree.
  if (window.width != w || window.height != h) return;
  const shell::Rect screen = ScreenRect(state);
  if (type == 11 || type == 12) {
    // At width 640 this is duration / 80, matching the 80 strips of 8 columns.
    const int64_t step_ms = duration * w / 51200;
    auto frame = [&](int32_t s) {
      EffectStep step(state);
      // Type 11 pushes the picture right and fills the gap at the left edge; type 12 does the
      // reverse.
      int32_t to = type == 11 ? 0 : w - 8;
      ScrollWindowSideways(window, type == 11 ? 8 : -8);
      for (int32_t y = 0; y < h; ++y) {
        std::memcpy(window.RowFromTop(y) + to * 3, fresh.Row(y) + s * 3, 8 * 3);
      }
      PresentArea(state, screen);
      step.Finish(step_ms);
    };
    // The strip that enters first travels furthest, so type 11 starts with the new scene's right
    // end and type 12 with its left end.
    if (type == 11) {
      for (int32_t s = w - 8; s >= 0; s -= 8) frame(s);
    } else {
      for (int32_t s = 0; s <= w - 8; s += 8) frame(s);
    }
    return;
  }
  // At height 480 this is duration / 80, for 80 strips of 6 rows.
  const int64_t step_ms = duration * h / 38400;
  auto frame = [&](int32_t s) {
    EffectStep step(state);
    int32_t to = type == 13 ? 0 : h - 6;
    ScrollWindowUpDown(window, type == 13 ? 6 : -6);
    for (int32_t i = 0; i < 6; ++i) {
      std::memcpy(window.RowFromTop(to + i), fresh.Row(s + i), static_cast<size_t>(w) * 3);
    }
    PresentArea(state, screen);
    step.Finish(step_ms);
  };
  // Moving down, the new scene's bottom strip has to enter first; moving up, its top strip.
  if (type == 13) {
    for (int32_t s = h - 6; s >= 0; s -= 6) frame(s);
  } else {
    for (int32_t s = 0; s <= h - 6; s += 6) frame(s);
  }
}

}  // namespace tarv
