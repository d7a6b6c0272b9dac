// Bars and number displays kept on screen over the scene, the last
// screenshot, and the custom mouse cursor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graphics/surface.h"

namespace tarv {

inline constexpr int32_t kOverlaySlotCount = 100;

struct BarSlot {
  int32_t value = 0;
  int32_t x = -1;  // -1: free
  int32_t y = 0, width = 0, height = 0, maximum = 0;
  uint32_t colour = 0;  // 0xRRGGBB
};

struct NumberSlot {
  int32_t value = 0;
  int32_t x = -1;  // -1: free
  int32_t y = 0, charWidth = 0, charHeight = 0;
  uint32_t colour = 0;  // 0xRRGGBB
};

struct OverlayState {
  std::array<BarSlot, kOverlaySlotCount> bars;
  std::array<NumberSlot, kOverlaySlotCount> numbers;
  Surface screenshot;       // getscreenshot's picture until released
  std::string mouseCursor;  // the cursor file in use (mousecursor); empty: the system arrow
};

}  // namespace tarv
