/*
 * Three clamped conversions from attenuation: the integer gain checks its range, then narrows the
 * double version's power of ten to float, while the level stays in integers; 80 gives gain 0.1 and
 * level -2000.
 */
#include "sound/volume_law.h"

#include <cmath>

namespace tarv::sound {

float AttenuationGain(int32_t attenuation) {
  if (attenuation <= 0) return 1.0f;
  if (attenuation >= kSilentAttenuation) return 0.0f;
  return static_cast<float>(AttenuationGainExact(attenuation));
}

double AttenuationGainExact(double attenuation) {
  if (attenuation <= 0) return 1.0;
  if (attenuation >= kSilentAttenuation) return 0.0;
  return std::pow(10.0, -attenuation / 80.0);
}

int32_t AttenuationLevel(int32_t attenuation) {
  if (attenuation >= kSilentAttenuation) return -10000;
  if (attenuation <= 0) return 0;
  return -25 * attenuation;
}

}  // namespace tarv::sound
