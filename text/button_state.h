// The button layer's state: the button table, the hover picture, the
// settings of the button waits, the custom selection's choices, and the
// click traps, timer trap and stopwatch.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace tarv {

// One defined button. The kind follows from source and sourceY (ButtonKindOf).
struct ButtonDef {
  int32_t number = 0;  // what the wait returns for it
  int32_t x = 0, y = 0, width = 0, height = 0;
  // Picture button: the hover picture's region; sprite buttons: sourceY is
  // -1 - sprite (spbtn) or -1000 - sprite (exbtn); selection-text button:
  // source is -1 - choice.
  int32_t source = 0, sourceY = 0;
  int32_t right = 0, bottom = 0;  // inclusive
  std::string action;             // exbtn's action string
};

enum class ButtonKind : uint8_t { Picture, Sprite, ActionSprite, SelectionText };

inline ButtonKind ButtonKindOf(const ButtonDef& b) {
  if (b.sourceY < -999) return ButtonKind::ActionSprite;
  if (b.sourceY < 0) return ButtonKind::Sprite;
  if (b.source < 0) return ButtonKind::SelectionText;
  return ButtonKind::Picture;
}
// The sprite of a sprite or action-sprite button.
inline int32_t ButtonSprite(const ButtonDef& b) {
  return b.sourceY < -999 ? -1000 - b.sourceY : -1 - b.sourceY;
}

// When a press (rather than a release) counts as a click (btndown, btn0down).
enum class ButtonPressMode : uint8_t { Release, Held, HeldOverNothing };

// The keys a button wait returns codes for (getcursor ... getzxc).
struct ButtonKeySwitches {
  int32_t cursor = 0, enter = 0, function = 0, insert = 0, page = 0, pageUp = 0, skipOff = 0,
          tab = 0, zxc = 0;
};

struct ButtonState {
  static constexpr size_t kCapacity = 511;
  std::vector<ButtonDef> defs;  // in definition order; buttonCount is defs.size()
  Surface hoverPicture;         // btndef's picture (tag kept in hoverPicture.tag)
  std::string hoverPictureTag;  // as given to btndef, for saving
  std::string defaultAction;    // exbtn_d
  int32_t textButtonsOn = 1;
  int32_t maskNumber = -1;  // buttons numbered at or below it are inert
  int32_t transparentHit = 0;
  int32_t hoverReturnMin = -1, hoverReturnMax = -1;
  int32_t buttonArea = 0;  // > 0: leaving above y returns -4; < 0: below -y
  ButtonPressMode pressMode = ButtonPressMode::Release;
  int32_t timeout = -1;  // ms; -1 none
  int32_t timeoutWaitsVoice = 0;
  ButtonKeySwitches keys;
  int32_t spaceClicks = 0;
  int32_t escapeMovesPointer = 0, escapeX = 0, escapeY = 0;
  int32_t lastWaitTime = 0;
  int32_t lastTextButton = -1;
  // Kept by btndef.
  int32_t useWheel = 0, useEscSpace = 0, noWindowErase = 0;
};

// The choices csel handed to the script's customsel routine.
struct CustomSelection {
  std::vector<std::string> texts;
  std::vector<std::string> labels;
};

// Click traps, the timer trap, lr_trap_value and the stopwatch.
struct TrapState {
  std::string label;  // empty: no click trap
  int32_t rightToo = 0, onSkip = 0, rightOnly = 0;
  int32_t state = 0;  // 0 armed, 1 stopped, 2 stopped and fired meanwhile
  int32_t timerOn = 0;
  std::string timerLabel;
  uint32_t timerDue = 0;
  int32_t timerState = 0;
  int32_t clickValueArmed = 0, clickValueVariable = 0;
  int32_t lastClickX = -1, lastClickY = -1;  // where the last button was released
  uint32_t stopwatchBase = 0;
};

}  // namespace tarv
