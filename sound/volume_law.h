// How a script volume becomes a gain. Volumes are kept as attenuation
// a = 100 - volume; the device level is -25 x a hundredths of a decibel, so
// the gain is 10^(-a / 80) and attenuation 100 is silence.
#pragma once

#include <cstdint>

namespace tarv::sound {

inline constexpr int32_t kSilentAttenuation = 100;

// The linear gain of an attenuation (clamped to 0..100); 0 at 100.
float AttenuationGain(int32_t attenuation);
// The same law for a fractional attenuation, used inside ramps.
double AttenuationGainExact(double attenuation);
// The level in hundredths of a decibel the attenuation stands for
// (-10000 at 100, else -25 x a).
int32_t AttenuationLevel(int32_t attenuation);

}  // namespace tarv::sound
