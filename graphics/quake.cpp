/*
 * Shakes the picture in the window without touching the scene: the display surface is only read,
 * and each step copies it into the window picture at an offset. Quake picks random offsets,
 * QuakeAlong follows a shrinking wave along one axis. Both end with a zero shift, which puts the
 * unmoved picture back.
 */
#include "graphics/quake.h"

#include <algorithm>
#include <cstring>

#include "engine/run_control.h"
#include "graphics/effect_frame.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"

namespace tarv {

void ShowDisplayShifted(EngineState& state, int64_t dx, int64_t dy) {
  const Surface& display = state.graphics.scene.displaySurface;
  shell::PixelBuffer& window = state.platform->WindowPicture();
  const int32_t w = std::min(window.width, display.width);
  const int32_t h = std::min(window.height, display.height);
  if (!ScreenSurfacesReady(state)) return;
  // A shift of a full width or height already leaves only black, so larger ones are cut to that.
  // With w = 640, dx = 100 copies source columns 0 .. 539 to 100 .. 639, and dx = -100 copies 100
  // .. 639 to 0 .. 539.
  dx = std::clamp<int64_t>(dx, -w, w);
  dy = std::clamp<int64_t>(dy, -h, h);
  const int32_t from = static_cast<int32_t>(std::max<int64_t>(0, dx));
  const int32_t to = static_cast<int32_t>(std::min<int64_t>(w, w + dx));
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* out = window.RowFromTop(y);
    const int64_t source_y = y - dy;
    if (source_y < 0 || source_y >= h || from >= to) {
      std::memset(out, 0, static_cast<size_t>(w) * 3);
      continue;
    }
    const uint8_t* in = display.Row(static_cast<int32_t>(source_y));
    std::memset(out, 0, static_cast<size_t>(from) * 3);
    std::memcpy(out + from * 3, in + (from - dx) * 3, static_cast<size_t>(to - from) * 3);
    std::memset(out + to * 3, 0, static_cast<size_t>(w - to) * 3);
  }
  state.platform->Present(ScreenRect(state));
}

void Quake(EngineState& state, int32_t amplitude, int32_t duration) {
  // Only whole tenths of a second count: a duration of 250 gives two shifts. Drawing and message
  // handling are part of each 100 ms.
  for (int32_t i = 0; i < duration / 100; ++i) {
    const uint32_t start = state.platform->Now();
    const int64_t dx = int64_t{amplitude} * (NextRandom(state) % 7 - 3);
    const int64_t dy = int64_t{amplitude} * (NextRandom(state) % 7 - 3);
    ShowDisplayShifted(state, dx, dy);
    PumpAllPending(state);
    while (state.platform->Now() - start < 100) state.platform->Sleep(1);
  }
  ShowDisplayShifted(state, 0, 0);
}

void QuakeAlong(EngineState& state, bool horizontal, int32_t passes, int32_t duration) {
  // Without this test, zero passes would divide by zero below.
  if (passes > 0) {
    // Rounded down: 1000 ms over 3 passes is 1000 / 48 = 20 ms a step.
    const int64_t step_ms = duration / (16 * int64_t{passes});
    for (int64_t r = passes; r >= 1; --r) {
      for (int32_t k = 0; k < 16; ++k) {
        // 0, 4r ... 16r, back to 0, on to -16r and back towards 0.
        const int64_t phase = k <= 4 ? k : (k <= 12 ? 8 - k : k - 16);
        const int64_t shift = 4 * r * phase;
        EffectStep step(state);
        ShowDisplayShifted(state, horizontal ? shift : 0, horizontal ? 0 : shift);
        step.Finish(step_ms);
      }
    }
  }
  ShowDisplayShifted(state, 0, 0);
}

}  // namespace tarv
