// The script's stopwatch and the pointer commands.
#include <array>

#include "engine/command_registry.h"
#include "engine/run_control.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"
#include "text/game_loaded.h"
#include "text/scene_seam.h"
#include "text/text_commands_families.h"
#include "text/waits.h"

namespace tarv {
namespace {

// Returns the variable itself, not its value, so a command can read all its arguments first and
// store its results later.
int32_t& NumericVariable(EngineState& state, const char* error_utf8) {
  int32_t n = ReadNumericVariableArgument(state, "構文エラー", error_utf8);
  return state.values.numVars[static_cast<size_t>(n)];
}

bool WaitInterrupted(const EngineState& state) {
  return state.script.resetRequested || state.script.quitRequested;
}

void CommandResettimer(EngineState& state) {
  state.text.traps.stopwatchBase = state.platform->Now();
}

void CommandWaittimer(EngineState& state) {
  int32_t ms = ReadNumberValue(state);
  shell::Platform& platform = *state.platform;
  // The wait ends at a fixed point after the last resettimer, not ms after this command: with the
  // base at 1000 and ms 500, a call at 1300 waits 200. Time the script spent in between is thereby
  // absorbed.
  uint32_t due = state.text.traps.stopwatchBase + static_cast<uint32_t>(ms);
  // The clock wraps: compare by the signed difference.
  auto come = [&] { return static_cast<int32_t>(platform.Now() - due) >= 0; };
  // Runs even when the time has already passed, so a script looping over waittimer still gets its
  // window messages handled.
  PumpOneWithPause(state);
  // A reset or quit request ends the wait early; otherwise it would hold until the time is due.
  while (!come() && !WaitInterrupted(state)) {
    PumpOneSleepWhenIdle(state);
    RunAnimationStep(state);
  }
}

void CommandGettimer(EngineState& state) {
  int32_t& v = NumericVariable(state, "gettimerの引数は数字変数です。");
  // Unsigned subtraction stays right across a clock wrap: base 0xFFFFFFF0 and now 0x10 give 32.
  v = static_cast<int32_t>(state.platform->Now() - state.text.traps.stopwatchBase);
}

void CommandGetmousepos(EngineState& state) {
  int32_t& x = NumericVariable(state, "getmouseposの第一引数は数字変数です。");
  ExpectComma(state);
  int32_t& y = NumericVariable(state, "getmouseposの第ニ引数は数字変数です。");
  state.platform->PointerPosition(x, y);
}

// Both variables are read before the wait, so a wrong argument is reported before the player has
// to click.
void CommandClickpos(EngineState& state) {
  int32_t& x = NumericVariable(state, "clickposの第一引数は数字変数です。");
  ExpectComma(state);
  int32_t& y = NumericVariable(state, "clickposの第ニ引数は数字変数です。");
  ClickWait(state, ClickWaitCursor::None);
  // A pending reset restarts the script here, and the click is not stored.
  if (state.script.systemResetPending) {
    ResetToStart(state);
    return;
  }
  // A load restored the variables: the click position is not stored over them.
  if (TakeGameLoaded(state)) return;
  x = state.text.traps.lastClickX;
  y = state.text.traps.lastClickY;
}

void CommandClickclear(EngineState& state) {
  state.text.traps.lastClickX = -1;
  state.text.traps.lastClickY = -1;
}

void CommandMovemousecursor(EngineState& state) {
  int32_t x = EvaluateExpression(state);
  ExpectComma(state);
  int32_t y = EvaluateExpression(state);
  state.platform->MovePointer(x, y);
}

// No joypad route is defined: every value is 0.
void CommandGetjoypad(EngineState& state) {
  // The length of this table also fixes how many arguments the command takes; each message names
  // its own position.
  static constexpr std::array<const char*, 10> kErrors = {
      "getjoypadの第一引数は数字変数です。", "getjoypadの第ニ引数は数字変数です。",
      "getjoypadの第三引数は数字変数です。", "getjoypadの第四引数は数字変数です。",
      "getjoypadの第五引数は数字変数です。", "getjoypadの第六引数は数字変数です。",
      "getjoypadの第七引数は数字変数です。", "getjoypadの第八引数は数字変数です。",
      "getjoypadの第九引数は数字変数です。", "getjoypadの第十引数は数字変数です。",
  };
  for (size_t i = 0; i < kErrors.size(); ++i) {
    if (i > 0) ExpectComma(state);
    // Each variable is zeroed as soon as it is read, so those before a faulty argument have
    // already been set.
    NumericVariable(state, kErrors[i]) = 0;
  }
}

}  // namespace

std::span<const CommandBinding> TimerCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"clickclear", CommandClickclear}, {"clickpos", CommandClickpos},
      {"getjoypad", CommandGetjoypad},   {"getmousepos", CommandGetmousepos},
      {"gettimer", CommandGettimer},     {"movemousecursor", CommandMovemousecursor},
      {"resettimer", CommandResettimer}, {"waittimer", CommandWaittimer},
  };
  return kCommands;
}

}  // namespace tarv
