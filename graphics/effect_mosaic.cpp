// Mosaic out and in (types 16, 17) and the hold (90).
#include <algorithm>
#include <cstring>

#include "graphics/dirty_rect.h"
#include "graphics/effect_frame.h"
#include "graphics/effect_types.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"

namespace tarv {
namespace {

// Fills `target` with blocks of `size` pixels aligned to the bottom-left
// corner, each in the colour of the block's bottom-left pixel of `source`.
// Memory holds the bottom row first, so blocks start at memory row 0.
void FillBlocks(Surface& target, const Surface& source, int32_t size) {
  const int32_t w = std::min(target.width, source.width);
  const int32_t h = std::min(target.height, source.height);
  for (int32_t by = 0; by < h; by += size) {
    const uint8_t* corner_row = source.pixels.data() + static_cast<size_t>(by) * source.stride;
    // Blocks at the top and right edges are cut to what is left: with 600 rows and blocks of 160,
    // the last one starts at row 480 and has 120 rows.
    const int32_t rows = std::min(size, h - by);
    uint8_t* first = target.pixels.data() + static_cast<size_t>(by) * target.stride;
    for (int32_t bx = 0; bx < w; bx += size) {
      const uint8_t* c = corner_row + bx * 3;
      const uint8_t b = c[0], g = c[1], r = c[2];
      const int32_t cols = std::min(size, w - bx);
      for (int32_t x = bx; x < bx + cols; ++x) {
        first[3 * x] = b;
        first[3 * x + 1] = g;
        first[3 * x + 2] = r;
      }
    }
    // Only the first row of a band is built pixel by pixel; the other rows are copies of it.
    for (int32_t i = 1; i < rows; ++i) {
      std::memcpy(first + static_cast<size_t>(i) * target.stride, first,
                  static_cast<size_t>(w) * 3);
    }
  }
}

// Narrow screens run the 5 sizes from 5 to 80 and wider ones the 6 sizes from 5 to 160. A duration
// of 1000 thus gives 5 steps of 200 ms or 6 steps of 100 ms.
int64_t MosaicStepTime(const EngineState& state, int64_t duration) {
  return state.script.screenWidth < 640 ? duration / 5 : duration / 10;
}

// Ends the effects that do not show the new picture. RunEffect has already emptied DirtyRect, so
// the whole screen is marked again for the next display step to cover it.
void PauseAndLeaveDirty(EngineState& state) {
  int32_t pause = state.graphics.effects.pauseMs;
  if (pause > 0) state.platform->Sleep(static_cast<uint32_t>(pause));
  MarkWholeScreenDirty(state);
}

}  // namespace

void RunMosaicOut(EngineState& state, int64_t duration) {
  SceneState& scene = state.graphics.scene;
  const shell::Rect screen = ScreenRect(state);
  // Every block size samples this copy, because the loop overwrites DisplaySurface; sampling the
  // previous frame would depend on blocks already drawn.
  CopySurfaceArea(scene.workSurface, scene.displaySurface, screen);
  const int32_t largest = state.script.screenWidth < 640 ? 80 : 160;
  for (int32_t size = 5; size <= largest; size *= 2) {
    EffectStep step(state);
    FillBlocks(scene.displaySurface, scene.workSurface, size);
    ShowSurfaceArea(state, scene.displaySurface, screen);
    step.Finish(MosaicStepTime(state, duration));
  }
  PauseAndLeaveDirty(state);
}

// Runs the sizes downwards over the new picture. The last frame still has blocks of 5 pixels, and
// RunEffect puts the sharp picture on the window afterwards.
void RunMosaicIn(EngineState& state, int64_t duration) {
  SceneState& scene = state.graphics.scene;
  const shell::Rect screen = ScreenRect(state);
  for (int32_t size = state.script.screenWidth < 640 ? 80 : 160; size >= 5; size /= 2) {
    EffectStep step(state);
    FillBlocks(scene.displaySurface, scene.sceneBuffer, size);
    ShowSurfaceArea(state, scene.displaySurface, screen);
    step.Finish(MosaicStepTime(state, duration));
  }
}

// Shows the old picture again in ten steps of a tenth of the duration each, handling window
// messages meanwhile.
void RunHold(EngineState& state, int64_t duration) {
  SceneState& scene = state.graphics.scene;
  const shell::Rect screen = ScreenRect(state);
  CopySurfaceArea(scene.workSurface, scene.displaySurface, screen);
  for (int32_t i = 0; i < 10; ++i) {
    EffectStep step(state);
    for (int32_t row = 0; row < screen.bottom; ++row) PumpAllPending(state);
    ShowSurfaceArea(state, scene.displaySurface, screen);
    CopySurfaceArea(scene.workSurface, scene.displaySurface, screen);
    step.Finish(duration / 10);
  }
  PauseAndLeaveDirty(state);
}

}  // namespace tarv
