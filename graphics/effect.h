// Showing composed changes: the display step of the display commands and the
// transition effects that move the new picture onto the window.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

enum class EffectArea : uint8_t { Dirty, WholeScreen };

// Plays the effect over DirtyRect (or the whole screen); afterwards the
// window and DisplaySurface show SceneBuffer over the area and DirtyRect is
// empty, except for the types that leave the new picture unshown.
void RunEffect(EngineState& state, int32_t type, int32_t duration, std::string_view mask,
               EffectArea area = EffectArea::Dirty);

// The effect argument of a display command: reads "n" or "n, duration
// [, mask]" and, unless it is effect 0, composes DirtyRect and plays it.
// With `composed` the caller has composed the area already.
void DisplayStep(EngineState& state, bool composed = false);
// A display command's optional trailing effect: ", effect" when a comma follows.
void OptionalDisplayStep(EngineState& state);

// The effect of windoweffect, over DirtyRect; used when the text window is
// shown or hidden. The caller composes first.
void RunWindowEffect(EngineState& state);

// The display step with effect 1 over DirtyRect: compose and show at once.
void ShowDirtyAtOnce(EngineState& state);

}  // namespace tarv
