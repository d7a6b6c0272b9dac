// Commands of the click traps and the timer trap.
#include <string>

#include "engine/command_registry.h"
#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "shell/platform/platform.h"
#include "text/text_commands_families.h"
#include "text/wait_input.h"

namespace tarv {
namespace {

// Label means a jump target was read and the caller still has to arm it. The other three words
// carry no target and are handed to ApplyTrapWord.
enum class TrapWord : uint8_t { Label, Off, Stop, Resume };

constexpr const char* kTrapWordError =
    "trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。";
constexpr const char* kTimerTrapWordError =
    "timertrap命令の第一パラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。";

// A label, or one of the words off, stop and resume.
TrapWord ReadTrapWord(EngineState& state, std::string& label, const char* error) {
  SkipBlanks(state);
  unsigned char c = AsciiLower(PeekByte(state));
  if (c >= 'a' && c <= 'z') {
    Token word;
    ReadToken(state, word);
    if (word.View() == "off") return TrapWord::Off;
    if (word.View() == "stop") return TrapWord::Stop;
    if (word.View() == "resume") return TrapWord::Resume;
    ScriptError(state, "エラー", error);
  }
  if (c != '*' && c != '"' && c != '$') ScriptError(state, "エラー", error);
  ReadLabelName(state, label);
  return TrapWord::Label;
}

// off, stop and resume, shared by both kinds of trap.
void ApplyTrapWord(EngineState& state, TrapWord word, std::string& label, int32_t& trap_state) {
  switch (word) {
    case TrapWord::Off:
      // The empty label is what disarms a trap, since TrapHook tests it before firing. The stop
      // state stays as it was until a resume or a new label sets it to 0.
      label.clear();
      break;
    case TrapWord::Stop:
      // This also overwrites a 2, so a second stop forgets a firing noted since the first one.
      trap_state = 1;
      break;
    case TrapWord::Resume:
      // State 2 means the trap fired while stopped, so the jump held back then is made now.
      if (trap_state == 2 && !label.empty()) {
        // The label is moved out before the jump: a trap is spent once it fires, and the script
        // must name a label again to rearm it.
        std::string target = std::move(label);
        label.clear();
        trap_state = 0;
        JumpToLabel(state, target);
      }
      trap_state = 0;
      break;
    case TrapWord::Label:
      break;
  }
}

// Which buttons and modes fire a click trap; -1 leaves a setting as it is.
struct TrapVariant {
  // In TrapHook rightToo adds right clicks to left ones, onSkip lets skip mode count as a click,
  // and rightOnly shuts out both left clicks and skip mode.
  int32_t rightToo, onSkip, rightOnly;
};

void SetClickTrap(EngineState& state, TrapVariant variant) {
  TrapState& t = state.text.traps;
  std::string label;
  TrapWord word = ReadTrapWord(state, label, kTrapWordError);
  // With off, stop or resume the variant is ignored, so the button settings stay as they were.
  if (word != TrapWord::Label) {
    ApplyTrapWord(state, word, t.label, t.state);
    return;
  }
  if (variant.rightToo >= 0) t.rightToo = variant.rightToo;
  if (variant.onSkip >= 0) t.onSkip = variant.onSkip;
  if (variant.rightOnly >= 0) t.rightOnly = variant.rightOnly;
  // TrapHook polls one kind of trap at a time, so the click trap would never be looked at while
  // this is set. The timer's label stays stored.
  t.timerOn = 0;
  t.label = std::move(label);
  t.state = 0;
  // TrapHook takes left releases straight from the queue, so one made before this command would
  // fire the new trap at the next statement.
  DiscardStaleClicks(*state.platform);
}

void CommandTrap(EngineState& state) {
  SetClickTrap(state, {0, 0, 0});
}
void CommandLrTrap(EngineState& state) {
  // onSkip is inherited: after lr_trap2 skip mode still fires this trap, after trap it does not.
  SetClickTrap(state, {1, -1, 0});
}
void CommandRTrap(EngineState& state) {
  SetClickTrap(state, {0, -1, 1});
}
void CommandLrTrap2(EngineState& state) {
  SetClickTrap(state, {1, 1, 0});
}
void CommandTrap2(EngineState& state) {
  // Only onSkip changes. After r_trap, rightOnly stays 1 and skip mode still fires nothing.
  SetClickTrap(state, {-1, 1, -1});
}

void CommandTimertrap(EngineState& state) {
  TrapState& t = state.text.traps;
  std::string label;
  TrapWord word = ReadTrapWord(state, label, kTimerTrapWordError);
  if (word != TrapWord::Label) {
    // off keeps the timer trap the active kind: click traps stay unpolled.
    ApplyTrapWord(state, word, t.timerLabel, t.timerState);
    return;
  }
  ExpectComma(state);
  int32_t ms = EvaluateExpression(state);
  t.timerOn = 1;
  t.timerLabel = std::move(label);
  t.timerState = 0;
  // The sum may wrap: at 0xFFFFFF00 a delay of 1000 gives 744, which TrapHook's signed difference
  // handles. A small negative delay is already due at the next poll.
  t.timerDue = state.platform->Now() + static_cast<uint32_t>(ms);
}

void CommandLrTrapValue(EngineState& state) {
  TrapState& t = state.text.traps;
  SkipBlanks(state);
  if (AsciiLower(PeekByte(state)) == 'o') {
    Token word;
    ReadToken(state, word);
    if (word.View() != "off") ScriptError(state, "エラー", "getclick命令の引数は数字変数です");
    t.clickValueArmed = 0;
    return;
  }
  int32_t v = ReadNumericVariableArgument(state, "エラー", "getclick命令の引数は数字変数です");
  t.clickValueArmed = 1;
  t.clickValueVariable = v;
  // The variable starts at 0, so a value left from earlier use is not taken for a click.
  state.values.numVars[static_cast<size_t>(v)] = 0;
}

}  // namespace

std::span<const CommandBinding> TrapCommands() {
  // Static storage keeps the returned span valid after the call.
  static constexpr CommandBinding kCommands[] = {
      {"lr_trap", CommandLrTrap},
      {"lr_trap2", CommandLrTrap2},
      {"lr_trap_value", CommandLrTrapValue},
      {"r_trap", CommandRTrap},
      {"timertrap", CommandTimertrap},
      {"trap", CommandTrap},
      {"trap2", CommandTrap2},
  };
  return kCommands;
}

}  // namespace tarv
