// A standard MIDI file made by the tests: one note per beat at 120 beats
// a minute (480 ticks a beat), so `beats` beats last beats / 2 seconds.
#pragma once

#include <cstdint>
#include <string>

namespace tarv::testing {

inline std::string MidiVarLength(uint32_t n) {
  std::string out(1, static_cast<char>(n & 0x7F));
  while (n >>= 7) out.insert(out.begin(), static_cast<char>((n & 0x7F) | 0x80));
  return out;
}

inline std::string MidiSong(int beats, int format = 0) {
  std::string track = MidiVarLength(0) + std::string("\xC0\x00", 2);
  for (int i = 0; i < beats; ++i) {
    track += MidiVarLength(0) + "\x90\x3C\x64";
    track += MidiVarLength(480) + std::string("\x80\x3C\x00", 3);
  }
  track += MidiVarLength(0) + std::string("\xFF\x2F\x00", 3);
  auto be = [](uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return out;
  };
  std::string out =
      "MThd" + be(6, 4) + be(static_cast<uint32_t>(format), 2) + be(1, 2) + be(480, 2);
  return out + "MTrk" + be(static_cast<uint32_t>(track.size()), 4) + track;
}

}  // namespace tarv::testing
