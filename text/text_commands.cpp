/*
 * Runs the wait commands and joins the command lists of the text families into one table. Each
 * handler reads its arguments, if it has them, and hands over to a wait; the click waits then
 * share one finishing step. The joined table is built on the first call and reused afterwards.
 */
#include <vector>

#include "engine/command_registry.h"
#include "engine/run_control.h"
#include "engine/values.h"
#include "text/game_loaded.h"
#include "text/text_commands_families.h"
#include "text/waits.h"

namespace tarv {
namespace {

// After a click wait: a reset chosen from the right-click menu takes effect.
void FinishClickCommand(EngineState& state) {
  if (state.script.systemResetPending) ResetToStart(state);
  TakeGameLoaded(state);
}

void CommandClick(EngineState& state) {
  ClickWait(state, ClickWaitCursor::None);
  FinishClickCommand(state);
}

void CommandDelay(EngineState& state) {
  // The last argument is the one difference from wait, which passes false.
  TimedWait(state, ReadNumberValue(state), true);
}

void CommandLrclick(EngineState& state) {
  // Stored before the finishing step, which may reset the engine.
  state.control.lastResult = WaitForLeftOrRightClick(state) ? 1 : 0;
  FinishClickCommand(state);
}

void CommandWait(EngineState& state) {
  TimedWait(state, ReadNumberValue(state), false);
}

}  // namespace

std::span<const CommandBinding> WaitCommands() {
  // Static storage keeps the returned span valid after the call.
  static constexpr CommandBinding kCommands[] = {
      {"click", CommandClick},
      {"delay", CommandDelay},
      {"lrclick", CommandLrclick},
      {"wait", CommandWait},
  };
  return kCommands;
}

std::span<const CommandBinding> TextCommands() {
  static const std::vector<CommandBinding> all = [] {
    std::vector<CommandBinding> bindings;
    for (auto family : {TextWindowCommands, TextDisplayCommands, WaitCommands, ButtonCommands,
                        ButtonWaitCommands, CustomSelectionCommands, TrapCommands, TimerCommands,
                        BacklogCommands, SelectionCommands, SystemMenuCommands}) {
      for (const CommandBinding& b : family()) bindings.push_back(b);
    }
    return bindings;
  }();
  return all;
}

}  // namespace tarv
