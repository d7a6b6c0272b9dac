// The script commands of the dialogs: input, inputstr, inputnum, textfield,
// delbgmvol and createdebugwindow.
#include "engine/command_registry.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "shell/dialog/debug_window.h"
#include "shell/dialog/input_dialog.h"
#include "shell/dialog/text_field.h"

namespace tarv {
namespace {

// Consumes script text, so calls must run in the order of the arguments.
int32_t ReadNext(EngineState& state) {
  ExpectComma(state);
  return EvaluateExpression(state);
}

// The optional dialog width and height, edit width and height.
void ReadOptionalSizes(EngineState& state, InputRequest& request) {
  SkipBlanks(state);
  // The sizes come all together or not at all: after one comma, four values are read, each with
  // its own comma.
  if (PeekByte(state) != ',') return;
  std::array<int32_t, 4> sizes{};
  for (int32_t& s : sizes) s = ReadNext(state);
  request.sizes = sizes;
}

// The arguments are read in script order: variable, prompt, default text for input alone, byte
// limit, full-width flag, sizes. The variable is written last.
void ReadTextInput(EngineState& state, bool with_default, const char* first_argument_error) {
  int32_t target = ReadStringVariableArgument(state, "構文エラー", first_argument_error);
  InputRequest request;
  ExpectComma(state);
  ReadStringExpression(state, request.prompt);
  if (with_default) {
    ExpectComma(state);
    ReadStringExpression(state, request.defaultText);
  }
  request.limit = ReadNext(state);
  request.fullWidthOnly = ReadNext(state) != 0;
  ReadOptionalSizes(state, request);
  std::string result = RunInputDialog(state, request);
  // A quit during the dialog leaves the variable with its old value.
  if (state.script.quitRequested) return;
  state.values.strVars[target] = std::move(result);
}

void CommandInputstr(EngineState& state) {
  ReadTextInput(state, false, "inputstrの第一引数は文字変数です。");
}

void CommandInput(EngineState& state) {
  ReadTextInput(state, true, "inputの第一引数は文字変数です。");
}

void CommandInputnum(EngineState& state) {
  int32_t target =
      ReadNumericVariableArgument(state, "構文エラー", "inputnumの第一引数は数字変数です。");
  InputRequest request;
  ExpectComma(state);
  ReadStringExpression(state, request.prompt);
  // The script passes no limit here; this marker takes its place, and the optional sizes follow
  // the prompt directly.
  request.limit = kNumericInput;
  ReadOptionalSizes(state, request);
  std::string result = RunInputDialog(state, request);
  if (state.script.quitRequested) return;
  state.values.numVars[target] = InputNumberValue(result);
}

void CommandTextfield(EngineState& state) {
  int32_t target =
      ReadStringVariableArgument(state, "エラー", "textfield命令の第一引数は文字列変数です");
  TextFieldRequest request;
  // Declarators in one declaration are evaluated left to right, so `left` is read before `top`. As
  // arguments of a single function call the order would not be fixed.
  int32_t left = ReadNext(state), top = ReadNext(state);
  // Rect has exclusive ends, hence the added 1: 10..19 becomes 10 and 20, ten pixels. INT32_MAX
  // stays as it is, since adding 1 would overflow.
  int32_t right = ReadNext(state), bottom = ReadNext(state);
  // The field covers left..right and top..bottom inclusive.
  request.area = shell::Rect{left, top, right == INT32_MAX ? right : right + 1,
                             bottom == INT32_MAX ? bottom : bottom + 1};
  request.fontWidth = ReadNext(state);
  request.fontHeight = ReadNext(state);
  request.fullWidthOnly = ReadNext(state) != 0;
  // Cleared before the field runs, so the result is 1 only after Tab and stays 0 on a quit.
  state.control.lastResult = 0;
  // The field edits a copy, which is stored back only if no quit was requested.
  std::string text = state.values.strVars[target];
  bool tab = RunTextField(state, request, text);
  if (state.script.quitRequested) return;
  if (tab) state.control.lastResult = 1;
  state.values.strVars[target] = std::move(text);
}

}  // namespace

std::span<const CommandBinding> DialogCommands() {
  // Static storage is required because the returned span points into this table.
  static constexpr CommandBinding kCommands[] = {
      {"createdebugwindow", OpenDebugWindow},
      {"delbgmvol", [](EngineState& state) { state.dialogs.bgmSliderRemoved = 1; }},
      {"input", CommandInput},
      {"inputnum", CommandInputnum},
      {"inputstr", CommandInputstr},
      {"textfield", CommandTextfield},
  };
  return kCommands;
}

}  // namespace tarv
