/*
 * Copies rectangles between 24-bit surfaces and the window picture, presents them, and times the
 * steps of effects. The three copy functions share CopyRect, which takes a row accessor for each
 * side and cuts the rectangle to both pictures. A frame reaches the screen in two stages: its
 * pixels go into the window picture, then Present is called for the area. Pacing is measured from
 * a start time on the platform clock, so the time spent drawing counts towards the step.
 */
#include "graphics/effect_frame.h"

#include <algorithm>
#include <cstring>

#include "shell/platform/platform.h"
#include "shell/window/pump.h"

namespace tarv {
namespace {

// Copies the rectangle between two pictures of the bottom-up 24-bit layout;
// the rectangle is cut to both.
template <typename Target, typename Source>
void CopyRect(Target& target, int32_t target_width, int32_t target_height, const Source& source,
              int32_t source_width, int32_t source_height, shell::Rect area,
              uint8_t* (*row_out)(Target&, int32_t),
              const uint8_t* (*row_in)(const Source&, int32_t)) {
  area.left = std::max(area.left, 0);
  area.top = std::max(area.top, 0);
  // The same coordinates serve source and target, so one rectangle cut to the smaller of the two
  // bounds both.
  area.right = std::min({area.right, target_width, source_width});
  area.bottom = std::min({area.bottom, target_height, source_height});
  // Must come before the byte count, where a negative width would turn into a huge size_t.
  if (area.Empty()) return;
  size_t bytes = static_cast<size_t>(area.right - area.left) * 3;
  for (int32_t y = area.top; y < area.bottom; ++y) {
    std::memcpy(row_out(target, y) + area.left * 3, row_in(source, y) + area.left * 3, bytes);
  }
}

// These four adapters give both picture types the accessor signature that CopyRect expects.
uint8_t* SurfaceRowOut(Surface& s, int32_t y) {
  return s.Row(y);
}
const uint8_t* SurfaceRowIn(const Surface& s, int32_t y) {
  return s.Row(y);
}
uint8_t* WindowRowOut(shell::PixelBuffer& p, int32_t y) {
  return p.RowFromTop(y);
}
const uint8_t* WindowRowIn(const shell::PixelBuffer& p, int32_t y) {
  return p.RowFromTop(y);
}

bool Is24Bit(const Surface& s) {
  return s.bitsPerPixel == 24 && !s.pixels.empty();
}

bool ScreenSized(const EngineState& state, int32_t width, int32_t height) {
  return width == state.script.screenWidth && height == state.script.screenHeight;
}

bool ScreenSurface(const EngineState& state, const Surface& s) {
  return Is24Bit(s) && ScreenSized(state, s.width, s.height);
}

}  // namespace

// RunEffect checks this before it starts an effect, since the drawing loops index rows and pixels
// without bounds checks of their own.
bool ScreenSurfacesReady(EngineState& state) {
  const SceneState& scene = state.graphics.scene;
  const shell::PixelBuffer& window = state.platform->WindowPicture();
  return ScreenSurface(state, scene.sceneBuffer) && ScreenSurface(state, scene.displaySurface) &&
         ScreenSurface(state, scene.workSurface) && ScreenSized(state, window.width, window.height);
}

shell::Rect ScreenRect(const EngineState& state) {
  return {0, 0, state.script.screenWidth, state.script.screenHeight};
}

// An area wholly outside comes back with its edges crossed, for example left 700 and right 640, so
// a caller has to test Empty before using it.
shell::Rect ClipToScreen(const EngineState& state, const shell::Rect& area) {
  return {std::max(area.left, 0), std::max(area.top, 0),
          std::min(area.right, state.script.screenWidth),
          std::min(area.bottom, state.script.screenHeight)};
}

void CopySurfaceArea(Surface& target, const Surface& source, const shell::Rect& area) {
  // Surfaces of another depth, or without pixels, are left alone and no error is reported.
  if (!Is24Bit(target) || !Is24Bit(source)) return;
  CopyRect(target, target.width, target.height, source, source.width, source.height, area,
           SurfaceRowOut, SurfaceRowIn);
}

void CopyToWindow(EngineState& state, const Surface& source, const shell::Rect& area) {
  if (!Is24Bit(source)) return;
  shell::PixelBuffer& window = state.platform->WindowPicture();
  CopyRect(window, window.width, window.height, source, source.width, source.height, area,
           WindowRowOut, SurfaceRowIn);
}

void CopyFromWindow(EngineState& state, Surface& target, const shell::Rect& area) {
  if (!Is24Bit(target)) return;
  const shell::PixelBuffer& window = state.platform->WindowPicture();
  CopyRect(target, target.width, target.height, window, window.width, window.height, area,
           SurfaceRowOut, WindowRowIn);
}

void PresentArea(EngineState& state, const shell::Rect& area) {
  shell::Rect clipped = ClipToScreen(state, area);
  if (clipped.Empty()) return;
  state.platform->Present(clipped);
}

void ShowSurfaceArea(EngineState& state, const Surface& source, const shell::Rect& area) {
  // The copy has to come first, because Present is given only a rectangle and no pixels.
  CopyToWindow(state, source, area);
  PresentArea(state, area);
}

// The clock starts here, so the step object has to be made before the frame is drawn.
EffectStep::EffectStep(EngineState& state) : state_(state), start_(state.platform->Now()) {}

uint32_t EffectStep::Elapsed() const {
  // Unsigned subtraction stays right when the 32-bit clock wraps: from 0xFFFFFFF0 to 0x10 gives
  // 32.
  return state_.platform->Now() - start_;
}

void EffectStep::Finish(int64_t step_ms) {
  // Messages are handled before the sleep so that their time is taken out of the wait.
  PumpAllPending(state_);
  SleepUntilElapsed(state_, start_, step_ms);
}

void SleepUntilElapsed(EngineState& state, uint32_t since, int64_t ms) {
  uint32_t elapsed = state.platform->Now() - since;
  // A step of 50 ms with 20 ms used sleeps 30; a zero or negative step does not sleep.
  if (ms > 0 && static_cast<int64_t>(elapsed) < ms) {
    state.platform->Sleep(static_cast<uint32_t>(ms - elapsed));
  }
}

}  // namespace tarv
