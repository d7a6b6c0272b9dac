// WAVE files made by the tests: PCM of any rate, width and channel count,
// filled with a sine so that they are never silent.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace tarv::testing {

inline void PutLe(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// The "fmt " and "data" chunks of a PCM sound, without the RIFF header.
inline std::string PcmChunks(uint32_t rate, uint32_t frames, int bits = 16, int channels = 1) {
  std::string data;
  for (uint32_t i = 0; i < frames; ++i) {
    double v = std::sin(2 * 3.14159265358979 * 440.0 * i / rate) * 0.4;
    for (int c = 0; c < channels; ++c) {
      if (bits == 8) {
        data.push_back(static_cast<char>(128 + static_cast<int>(v * 127)));
      } else {
        PutLe(data, static_cast<uint16_t>(static_cast<int16_t>(v * 32767)), 2);
      }
    }
  }
  std::string out = "fmt ";
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);
  PutLe(out, static_cast<uint32_t>(channels), 2);
  PutLe(out, rate, 4);
  PutLe(out, rate * static_cast<uint32_t>(channels * bits / 8), 4);
  PutLe(out, static_cast<uint32_t>(channels * bits / 8), 2);
  PutLe(out, static_cast<uint32_t>(bits), 2);
  out += "data";
  PutLe(out, static_cast<uint32_t>(data.size()), 4);
  return out + data;
}

inline std::string RiffWave(const std::string& chunks) {
  std::string out = "RIFF";
  PutLe(out, static_cast<uint32_t>(chunks.size() + 4), 4);
  return out + "WAVE" + chunks;
}

// A whole PCM WAVE file lasting frames / rate seconds.
inline std::string PcmWave(uint32_t rate, uint32_t frames, int bits = 16, int channels = 1) {
  return RiffWave(PcmChunks(rate, frames, bits, channels));
}

}  // namespace tarv::testing
