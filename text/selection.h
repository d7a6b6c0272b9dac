// Selections: a list of choices the player picks from with the mouse or
// the arrow keys, in the text window (story form) or centred on a dimmed
// screen (menu form, for the right-click menu).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_state.h"

namespace tarv {

// The most choices one selection (or one right-click menu) takes.
inline constexpr size_t kMaxChoices = 50;

enum class SelectionForm : uint8_t { Story, Menu };

// A choice list as select, selgosub, selnum and csel read it.
struct ChoiceList {
  std::vector<std::string> texts;
  std::vector<std::string> labels;  // empty for selnum
};

// Reads "text, *label, text, *label ..." (without labels "text, text ...");
// spaces, tabs and line ends may stand before each item. Choices with an
// empty text are left out; none left, or more than kMaxChoices, is a script
// error.
ChoiceList ReadChoices(EngineState& state, bool with_labels);

// The chosen index (from 0). Story form: -1 when the selection was left for
// the right-click routine, a reset or a load; 0 on a reset asked for from the
// window menu. Menu form: -1 when the menu was cancelled or a reset asked for.
int32_t RunSelection(EngineState& state, SelectionForm form, const std::vector<std::string>& texts);

}  // namespace tarv
