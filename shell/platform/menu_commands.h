// Window-menu command numbers, carried by MenuCommand messages from the menu
// bar, the accelerator (Alt+Enter), the keyboard and the engine itself.
#pragma once

#include <cstdint>

namespace tarv::shell::menu {

inline constexpr int32_t kEnd = 40001, kFullscreen = 40002, kWindowed = 40003, kSkip = 40006,
                         kAutoMode = 40019, kReset = 40028, kToggleFullscreen = 40029;

}  // namespace tarv::shell::menu
