// The numbered effect algorithms; RunEffect prepares the area and duration
// and calls one of these. Durations are in ms after the speed rules.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"
#include "shell/platform/pixel_buffer.h"

namespace tarv {

void RunBlinds(EngineState& state, int32_t type, int64_t duration, const shell::Rect& area);
void RunDiagonalWipe(EngineState& state, int32_t type, int64_t duration, const shell::Rect& area);
void RunScroll(EngineState& state, int32_t type, int64_t duration);
void RunCrossfade(EngineState& state, int64_t duration, const shell::Rect& area);
void RunHardMaskWipe(EngineState& state, int64_t duration, std::string_view mask,
                     const shell::Rect& area);
void RunSoftMaskFade(EngineState& state, int64_t duration, std::string_view mask,
                     const shell::Rect& area);
void RunMosaicOut(EngineState& state, int64_t duration);
void RunMosaicIn(EngineState& state, int64_t duration);
void RunHold(EngineState& state, int64_t duration);

// Loads the mask picture and tiles it over WorkSurface (types 15 and 18).
void TileEffectMask(EngineState& state, std::string_view mask);

// Crossfade rows: every second byte of `count` bytes, starting with the byte
// at `first` (0 or 1), becomes T(fresh, level) + T(old, 255 - level).
void CrossfadeAlternateBytes(uint8_t* work, const uint8_t* fresh, const uint8_t* old, int32_t count,
                             int32_t first, uint32_t level);

}  // namespace tarv
