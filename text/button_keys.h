// The keys of the button wait: the codes the key switches return and the
// arrow keys that move the pointer from button to button.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/engine_state.h"
#include "shell/platform/platform.h"

namespace tarv {

// What a button wait keeps between its passes for the keys.
struct ButtonKeyWatch {
  bool enterSeenUp = false;      // Enter counts once seen released in this wait
  uint32_t arrowsAllowedAt = 0;  // the arrow keys step at most every 125 ms
  bool arrowDelayActive = false;
};

// The code of a held key whose switch is on, after waiting for its release
// (or 125 ms); none when no such key is held. Escape with escoutcursor and
// a hovered button moves the pointer instead and gives none.
// The wait for a release that ends after 125 ms withdraws `input_only`.
std::optional<int32_t> ReadButtonKeyCode(EngineState& state, ButtonKeyWatch& watch, int32_t hovered,
                                         shell::InputWaitScope& input_only);

// Up and Down (unless getcursor) move the pointer to the previous or next
// defined button.
void StepPointerWithArrows(EngineState& state, ButtonKeyWatch& watch, int32_t hovered);

}  // namespace tarv
