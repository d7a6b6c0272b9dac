// Window-menu command numbers, carried by MenuCommand messages from the menu
// bar, the accelerator (Alt+Enter), the keyboard and the engine itself.
#pragma once

#include <cstdint>

namespace tarv::shell::menu {

inline constexpr int32_t kEnd = 40001, kFullscreen = 40002, kWindowed = 40003, kDefaultFont = 40004,
                         kVersion = 40005, kSkip = 40006, kClickPage = 40007, kClickDefault = 40008,
                         kTextSlow = 40014, kTextNormal = 40015, kTextFast = 40016,
                         kSoundOn = 40017, kSoundOff = 40018, kAutoMode = 40019, kCdDrive = 40020,
                         kCdOn = 40021, kCdOff = 40022, kVolume = 40024, kSkipReadOnlyOn = 40025,
                         kSkipReadOnlyOff = 40026, kReset = 40028, kToggleFullscreen = 40029,
                         kTextSpeedDialog = 40030, kAutoSpeedDialog = 40031, kScreenshot = 40032;
// The scaling filter of the picture in the window (an entry of this engine
// in the screen popup): smooth, or sharp at whole multiples where they fit.
inline constexpr int32_t kScaleSmooth = 40040, kScaleSharp = 40041;
// Enumerated font entries use the commands 0 .. kFontLimit - 1.
inline constexpr int32_t kFontLimit = 180;

}  // namespace tarv::shell::menu
