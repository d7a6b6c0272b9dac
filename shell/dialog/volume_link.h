// The volumes the volume dialog reads and sets in the sound subsystem.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace tarv {

struct VolumeAttenuations {
  int32_t voice = 0, effect = 0, mp3 = 0;  // 0 full volume .. 100 silent
};

VolumeAttenuations CurrentVolumeAttenuations(EngineState& state);
// The dialog's sliders as new attenuations. A slider movement (`closing`
// false) leaves the MP3 base level alone while the MP3 channel plays a voice
// outside a movie; closing the dialog always sets it.
void ApplyVolumeSliders(EngineState& state, const VolumeAttenuations& levels, bool closing);

}  // namespace tarv
