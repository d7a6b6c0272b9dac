// Drawing effect frames: copying parts of screen-sized surfaces into the
// window picture and presenting them, and the pacing of effect steps.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"
#include "shell/platform/pixel_buffer.h"

namespace tarv {

// The screen as a rectangle (right and bottom exclusive).
shell::Rect ScreenRect(const EngineState& state);
// `area` cut to the screen.
shell::Rect ClipToScreen(const EngineState& state, const shell::Rect& area);

// SceneBuffer, DisplaySurface and WorkSurface exist at the screen's size
// (and so does the window picture): the effects draw from and into them.
bool ScreenSurfacesReady(EngineState& state);

// Copies `area` of a screen-sized surface into the same place of another.
void CopySurfaceArea(Surface& target, const Surface& source, const shell::Rect& area);
// Copies `area` of a screen-sized surface into the window picture.
void CopyToWindow(EngineState& state, const Surface& source, const shell::Rect& area);
// Copies `area` of the window picture into a surface.
void CopyFromWindow(EngineState& state, Surface& target, const shell::Rect& area);
// Shows `area` of the window picture.
void PresentArea(EngineState& state, const shell::Rect& area);
// Copies `area` of the surface into the window picture and shows it.
void ShowSurfaceArea(EngineState& state, const Surface& source, const shell::Rect& area);

// One step of an effect: notes the time when made; Finish handles pending
// window messages and sleeps for what is left of the step time.
class EffectStep {
 public:
  explicit EffectStep(EngineState& state);
  uint32_t Elapsed() const;
  void Finish(int64_t step_ms);

 private:
  EngineState& state_;
  uint32_t start_;
};

// Sleeps until `ms` have passed since `since` (nothing when they have).
void SleepUntilElapsed(EngineState& state, uint32_t since, int64_t ms);

}  // namespace tarv
