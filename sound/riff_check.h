// A first look at RIFF WAVE files before they are decoded: chunk sizes are
// outside input, so data that claims more bytes than the file holds is
// clamped to what is there, and a file without a sane format chunk is
// refused.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tarv::sound {

enum class RiffCheck : uint8_t {
  NotRiff,  // not a RIFF WAVE file: left to the decoder as it is
  Sound,    // a usable WAVE file (possibly mended, see below)
  Broken,   // no usable format chunk, or no data chunk
};

// Checks a WAVE file. Sizes that run past the end (the RIFF size, the last
// chunk's size) are written back clamped into `bytes`.
RiffCheck CheckRiffWave(std::vector<uint8_t>& bytes);

}  // namespace tarv::sound
