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

// The chosen index (from 0). Story form: -1 when the selection was left for
// the right-click routine, a reset or a load; 0 on a reset asked for from the
// window menu. Menu form: -1 when the menu was cancelled or a reset asked for.
int32_t RunSelection(EngineState& state, SelectionForm form, const std::vector<std::string>& texts);

}  // namespace tarv
