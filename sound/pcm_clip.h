// A sound decoded once into memory: interleaved stereo float at the
// mixer's rate, shared by every voice that plays it.
#pragma once

#include <cstdint>
#include <vector>

namespace tarv::sound {

inline constexpr uint32_t kMixRate = 48000;

struct PcmClip {
  std::vector<float> samples;  // frames x 2
  uint32_t sourceRate = kMixRate;
  uint64_t sourceFrames = 0;  // length in the file's own frames

  size_t Frames() const { return samples.size() / 2; }
  // The sound's length in whole milliseconds, from the file's own length.
  uint32_t LengthMs() const {
    return sourceRate ? static_cast<uint32_t>(sourceFrames * 1000 / sourceRate) : 0;
  }
};

}  // namespace tarv::sound
