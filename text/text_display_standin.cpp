// Stand-ins until the text window and the display engine exist: text goes
// to the text log only.
#include "shell/platform/platform.h"
#include "text/text_display.h"

namespace tarv {

void DrawTextLine(EngineState& state, std::string_view text, int /*flags*/) {
  state.platform->AppendTextLog(text);
}

void ClearTextPage(EngineState& state) {
  state.text.cursorColumn = 0;
  state.text.cursorLine = 0;
}

void TrapHook(EngineState& /*state*/) {}

void ClearClickTrap(EngineState& /*state*/) {}

}  // namespace tarv
