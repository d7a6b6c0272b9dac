// The button-wait commands and the commands of the page's text buttons.
#include <string>

#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "shell/platform/platform.h"
#include "text/buttons.h"
#include "text/text_args.h"
#include "text/text_commands_families.h"

namespace tarv {
namespace {

// Where a wait's result goes: a numeric variable, or (accepted as well) a
// string variable, which receives the number as decimal text.
struct WaitTarget {
  // True for a target written with %, false for one written with $.
  bool numeric = true;
  int32_t variable = 0;
};

// Consumes the sign, the variable number and the blanks around them. The commands below call it
// before they wait or store, so the script position has passed the argument by then.
WaitTarget ReadWaitTarget(EngineState& state, const char* error_utf8) {
  SkipBlanks(state);
  unsigned char c = PeekByte(state);
  if (c != '%' && c != '$') ScriptError(state, "構文エラー", error_utf8);
  ++state.script.position;
  WaitTarget target{c == '%', ReadVariableNumber(state)};
  SkipBlanks(state);
  return target;
}

void Store(EngineState& state, const WaitTarget& target, int32_t value) {
  // The mask keeps the index within 0 to 4095: 4096 becomes 0 and -1 becomes 4095.
  size_t v = static_cast<size_t>(target.variable) & 4095;
  if (target.numeric) {
    state.values.numVars[v] = value;
  } else {
    state.values.strVars[v] = std::to_string(value);
  }
}

// A button numbered 1 or higher uses up the table and the hover picture. After 0 or a negative
// code they stay, so the script can wait again on the same buttons.
void CommandBtnwait(EngineState& state) {
  WaitTarget target = ReadWaitTarget(state, "btnwaitの第一引数は数字変数です。");
  int32_t result = ButtonWait(state, ButtonWaitMode::Plain);
  Store(state, target, result);
  if (result >= 1) {
    ButtonState& b = state.text.buttons;
    ResetSurface(b.hoverPicture);
    b.hoverPictureTag.clear();
    b.defs.clear();
  }
}

// Keeps the table and the hover picture whatever the result is.
void CommandBtnwait2(EngineState& state) {
  WaitTarget target = ReadWaitTarget(state, "btnwaitの第一引数は数字変数です。");
  Store(state, target, ButtonWait(state, ButtonWaitMode::Plain));
}

// Text mode lets skip and auto mode end the wait with 0; the table stays.
void CommandTextbtnwait(EngineState& state) {
  WaitTarget target = ReadWaitTarget(state, "textbtnwaitの第一引数は数字変数です。");
  Store(state, target, ButtonWait(state, ButtonWaitMode::Text));
}

void CommandSelectbtnwait(EngineState& state) {
  WaitTarget target = ReadWaitTarget(state, "btnwaitの第一引数は数字変数です。");
  Store(state, target, ButtonWait(state, ButtonWaitMode::Selection));
}

// Does not wait: the variable gets 0 and the page's text buttons are dropped.
void CommandTbtnwait(EngineState& state) {
  WaitTarget target = ReadWaitTarget(state, "tbtnwaitの第一引数は数字変数です。");
  Store(state, target, 0);
  state.text.pageButtons.clear();
}

// Gives the milliseconds of the last wait that ended by click, wheel, right click or time-out;
// other endings leave the earlier value.
void CommandGetbtntimer(EngineState& state) {
  WaitTarget target = ReadWaitTarget(state, "getbtntimerの第一引数は数字変数です。");
  Store(state, target, state.text.buttons.lastWaitTime);
}

// Reads the button's present state, not queued clicks, so nothing is consumed.
void CommandIsdown(EngineState& state) {
  WaitTarget target = ReadWaitTarget(state, "isdownの引数は数字変数です。");
  Store(state, target, state.platform->KeyPressed(shell::vk::kLButton) ? 1 : 0);
}

// A wait reads this switch once at its start, so the change counts from the next wait.
void CommandTextbtnoff(EngineState& state) {
  state.text.buttons.textButtonsOn = 0;
}

void CommandTextexbtn(EngineState& state) {
  int32_t number = EvaluateExpression(state);
  ExpectComma(state);
  std::string action;
  ReadStringExpression(state, action);
  // Several text buttons may share a number, and each of them gets the action; an unknown number
  // changes nothing.
  for (TextButton& b : state.text.pageButtons) {
    if (b.number == number) b.action = action;
  }
}

void CommandErasetextbtn(EngineState& state) {
  int32_t last = state.text.buttons.lastTextButton;
  // Each wait resets the index to -1 and a click on a text button sets it, so without such a click
  // nothing is redrawn.
  if (last >= 0) RedrawTextButton(state, static_cast<size_t>(last), false);
}

void CommandGettextbtnstr(EngineState& state) {
  int32_t v =
      ReadStringVariableArgument(state, "構文エラー", "gettextbtnstrの第１引数は文字変数です。");
  int32_t number = ReadNextNumber(state);
  std::string text;
  // The first button with the number wins; without a match the variable becomes empty.
  for (const TextButton& b : state.text.pageButtons) {
    if (b.number == number) {
      text = b.text;
      break;
    }
  }
  state.values.strVars[static_cast<size_t>(v)] = std::move(text);
}

}  // namespace

std::span<const CommandBinding> ButtonWaitCommands() {
  // Static storage keeps the table alive for the span that is returned.
  static constexpr CommandBinding kCommands[] = {
      {"btnwait", CommandBtnwait},
      {"btnwait2", CommandBtnwait2},
      {"erasetextbtn", CommandErasetextbtn},
      {"getbtntimer", CommandGetbtntimer},
      {"gettextbtnstr", CommandGettextbtnstr},
      {"isdown", CommandIsdown},
      {"selectbtnwait", CommandSelectbtnwait},
      {"tbtnwait", CommandTbtnwait},
      {"textbtnoff", CommandTextbtnoff},
      {"textbtnwait", CommandTextbtnwait},
      {"textexbtn", CommandTextexbtn},
  };
  return kCommands;
}

}  // namespace tarv
