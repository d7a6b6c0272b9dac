#include "text/traps.h"

#include "engine/labels.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

// A stopped trap only remembers that it fired; an armed one jumps.
void Fire(EngineState& state, std::string& label, int32_t& trap_state, bool clear_flags) {
  if (trap_state == 2) return;
  if (trap_state == 1) {
    trap_state = 2;
  } else {
    std::string target = std::move(label);
    label.clear();
    JumpToLabel(state, target);
  }
  if (clear_flags) {
    state.window.leftClick = 0;
    state.window.rightClick = 0;
  }
}

}  // namespace

void TrapHook(EngineState& state) {
  TrapState& t = state.text.traps;
  shell::Platform& platform = *state.platform;
  if (t.timerOn) {
    // The clock wraps: the time has come when the signed difference says so.
    if (!t.timerLabel.empty() && static_cast<int32_t>(platform.Now() - t.timerDue) >= 0) {
      Fire(state, t.timerLabel, t.timerState, false);
    }
    return;
  }
  if (t.label.empty()) return;
  WindowState& w = state.window;
  if (!t.rightOnly) {
    // A release still in the queue never reaches the window procedure: the
    // trap takes it, and its position is where the trap's click was.
    shell::Message release;
    if (platform.Queue().Take(shell::IsLeftButtonUp, &release)) {
      t.lastClickX = release.x;
      t.lastClickY = release.y;
      Fire(state, t.label, t.state, t.state == 1);
      return;
    }
  }
  bool left = !t.rightOnly && (w.leftClick || (t.onSkip && state.text.skipMode));
  bool right = w.rightClick && (t.rightToo || t.rightOnly);
  if (left || right) Fire(state, t.label, t.state, true);
}

void ClearClickTrap(EngineState& state) {
  state.text.traps.label.clear();
}

void ClearTraps(EngineState& state) {
  state.text.traps.label.clear();
  state.text.traps.timerLabel.clear();
}

}  // namespace tarv
