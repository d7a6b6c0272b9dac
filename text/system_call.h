// System calls: what a right click does (hide the window, the right-click
// menu, the right-click routine, the lookback) and the calls of the menu and
// of `systemcall` (lookback, save, load, reset, skip, end, ...).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// The codes of the system calls.
enum SystemCallCode : int32_t {
  kRightClickCall = -1,  // act as a right click in the current right-click mode
  kLookbackCall = 0,
  kWindowEraseCall = 1,
  kLoadCall = 2,
  kSaveCall = 3,
  kResetCall = 4,
  kSkipCall = 5,
  kSaveDialogCall = 6,
  kLoadDialogCall = 7,
  kNewPageCall = 8,
  kResetDialogCall = 9,
  kEndCall = 10,
};

// Runs one system call; nothing while another one runs. A caller in a wait
// goes on waiting unless the call reset, loaded or quit.
void RunSystemCall(EngineState& state, int32_t code);

// The in-window two-choice question: 1 for "はい", 0 for "いいえ", -1 when
// cancelled or when a reset or quit was requested meanwhile.
int32_t ConfirmPanel(EngineState& state, std::string_view question_sjis);

// The right-click menu's and systemcall's names of the calls; -2 when the
// name is not one of them.
int32_t RightClickMenuCode(std::string_view name);
int32_t SystemCallCodeOf(std::string_view name);

// Hides the text window (and its window chips) until a click, then shows it again.
void HideTextWindowUntilClick(EngineState& state);

}  // namespace tarv
