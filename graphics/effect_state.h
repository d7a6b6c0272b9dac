// Transition effects: the numbered effect definitions and the speed settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tarv {

inline constexpr int32_t kEffectTableSize = 256;

struct EffectEntry {
  int32_t type = -1;  // -1: not defined
  int32_t duration = 0;
  std::string mask;  // mask image tag (types 15 and 18) or "library/parameters" (99)
};

struct EffectTable {
  std::array<EffectEntry, kEffectTableSize> entries;
  EffectTable() {
    entries[0].type = 0;
    entries[1].type = 1;
  }
};

// The effect used when the text window is shown or hidden.
struct WindowEffect {
  int32_t number = 1;
  int32_t hasDuration = 0;  // 1: number is a type with this duration and mask
  int32_t duration = 0;
  std::string mask;
};

struct EffectState {
  EffectTable table;
  int32_t speed = 0;             // 0 normal, 1 durations halved, 2 every effect immediate
  int32_t cutWhileSkipping = 0;  // effectcut: immediate instead of 1/8 while skipping
  int32_t pauseMs = 30;          // effectblank: sleep after every non-immediate effect
  WindowEffect windowEffect;
};

}  // namespace tarv
