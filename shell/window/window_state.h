// State of the main window: menus, input recorded by the window procedure,
// presentation settings changed from the window menu.
#pragma once

#include <cstdint>
#include <string>

namespace tarv {

struct WindowState {
  int32_t leftClick = 0;
  int32_t rightClick = 0;
  int32_t clickX = 0, clickY = 0;
  int32_t lastX = 0, lastY = 0;
  int32_t lastMessage = 0;
  int32_t timerStarted = 0;
  int32_t ctrlAlt = 0;
};

}  // namespace tarv
