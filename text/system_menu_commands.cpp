// Commands of the right-click menu, the system calls, the look of the
// system menus and the message boxes.
#include "engine/command_registry.h"
#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "graphics/scene_arguments.h"
#include "shell/platform/platform.h"
#include "text/selection.h"
#include "text/system_call.h"
#include "text/text_args.h"
#include "text/text_commands_families.h"

namespace tarv {
namespace {

// Posted to the message queue by systemcall automode.
constexpr int32_t kMenuAutoMode = 40019;

// A call name: a bare word or a string.
std::string ReadCallName(EngineState& state) {
  // A quote or a dollar sign begins a string expression; anything else is read as one token, so
  // the name can also be written without quotes.
  SkipBlanks(state);
  if (PeekByte(state) == '"' || PeekByte(state) == '$') {
    std::string name;
    ReadStringExpression(state, name);
    return name;
  }
  Token word;
  ReadToken(state, word);
  return std::string(word.View());
}

// Replaces the whole menu with pairs of label and call name, at least one. A name that only
// systemcall knows, such as savedlg, is an error here.
void CommandRmenu(EngineState& state) {
  RightClickState& rc = state.text.rightClick;
  rc.menu.clear();
  for (;;) {
    RightClickMenuEntry entry;
    ReadStringExpression(state, entry.label);
    ExpectComma(state);
    entry.code = RightClickMenuCode(ReadCallName(state));
    if (entry.code < 0) {
      ScriptError(state, "エラー", "rmenu命令へのパラメータが間違っています。");
    }
    // The same limit as for a selection, since RunSelection shows this menu. Tested before the
    // push, so a full menu of kMaxChoices entries is accepted.
    if (rc.menu.size() == kMaxChoices) {
      ScriptError(state, "エラー", "rmenu命令の項目は%s個までです。", std::to_string(kMaxChoices));
    }
    rc.menu.push_back(std::move(entry));
    if (!MoreArguments(state)) break;
    ExpectComma(state);
  }
  // From now on a right click shows this menu, also after an earlier rgosub or roff.
  rc.mode = 1;
}

// Only the label's name is kept; it is looked up by JumpToLabel when the right click happens. This
// replaces the menu as the right-click action but does not clear its entries.
void CommandRgosub(EngineState& state) {
  RightClickState& rc = state.text.rightClick;
  ReadLabelName(state, rc.routineLabel);
  rc.mode = 2;
}

void CommandSystemcall(EngineState& state) {
  std::string name = ReadCallName(state);
  // Handled before the lookup, because automode is not in the table of calls and would be reported
  // as an unknown name.
  if (name == "automode") {
    shell::Message m;
    m.kind = shell::MessageKind::MenuCommand;
    m.code = kMenuAutoMode;
    state.platform->Queue().Post(m);
    return;
  }
  int32_t code = SystemCallCodeOf(name);
  // Only -2 is an error. The name rmenu gives -1, which is a valid call.
  if (code == -2) ScriptError(state, "エラー", "systemcall命令へのパラメータが間違っています。");
  if (code == kSaveDialogCall && MoreArguments(state)) {
    ExpectComma(state);
    std::string kept;  // read and kept, as the save dialog takes it
    ReadStringExpression(state, kept);
  }
  // Releases of the left button still in the queue are dropped before the call starts waiting for
  // clicks of its own.
  state.platform->Queue().Discard([](const shell::Message& m) { return shell::IsLeftButtonUp(m); });
  // No wait was interrupted: the right-click routine's return resumes none.
  state.control.interruptedWaitKind = 2;
  RunSystemCall(state, code);
}

// The third and fourth sizes are gaps that are added to the glyph size: 24, 24, 2, 6 gives an
// advance of 26 across and 30 down. LayOut uses these advances to place the menu lines, and
// DimSystemScreen dims with the colour.
void CommandMenusetwindow(EngineState& state) {
  MenuLook& m = state.text.menuLook;
  m.glyphWidth = EvaluateExpression(state);
  m.glyphHeight = ReadNextNumber(state);
  m.advanceX = m.glyphWidth + ReadNextNumber(state);
  m.advanceY = m.glyphHeight + ReadNextNumber(state);
  m.bold = ReadNextNumber(state);
  m.shadow = ReadNextNumber(state);
  ExpectComma(state);
  m.colour = static_cast<int32_t>(ReadColourArgument(state));
}

void CommandMenuselectcolor(EngineState& state) {
  MenuLook& m = state.text.menuLook;
  // The order of the arguments in the script.
  int32_t* colours[] = {&m.highlight, &m.normal, &m.noData};
  for (size_t k = 0; k < 3; ++k) {
    if (k > 0) ExpectComma(state);
    SkipBlanks(state);
    // Each colour must begin with a number sign here, and this is checked before the colour is
    // read.
    if (PeekByte(state) != '#') {
      ScriptError(state, "エラー", "menuselectcolorのパラメータが違います。");
    }
    *colours[k] = static_cast<int32_t>(ReadColourArgument(state));
  }
}

// Takes exactly seven sounds. Their order is that of the MenuSound enumerators, by which
// Selection::Sound picks them.
void CommandMenuselectvoice(EngineState& state) {
  std::array<std::string, 7>& sounds = state.text.menuLook.sounds;
  for (size_t k = 0; k < sounds.size(); ++k) {
    if (k > 0) ExpectComma(state);
    ReadStringExpression(state, sounds[k]);
  }
}

// The housekeeping timer stands still while a box is open, so looping
// music is not restarted meanwhile.
shell::MessageBoxAnswer Ask(EngineState& state, shell::MessageBoxKind kind) {
  // The script gives the text first and the title second, while ShowMessageBox takes the title
  // first.
  std::string text, title;
  ReadStringExpression(state, text);
  ExpectComma(state);
  ReadStringExpression(state, title);
  shell::Platform& p = *state.platform;
  p.StopTimer();
  shell::MessageBoxAnswer answer = p.ShowMessageBox(title, text, kind);
  // A timer that the engine had not started yet must not be started by a message box.
  if (state.window.timerStarted) p.StartTimer();
  return answer;
}

void CommandMesbox(EngineState& state) {
  Ask(state, shell::MessageBoxKind::Ok);
}

// The variable comes before the text and title in the script, so it is read first. It gets 1 for
// the button passed as yes and 0 for every other answer.
void TwoButtonBox(EngineState& state, shell::MessageBoxKind kind, std::string_view error_utf8,
                  shell::MessageBoxAnswer yes) {
  int32_t v = ReadNumericVariableExpression(state, "構文エラー", error_utf8);
  ExpectComma(state);
  state.values.numVars[static_cast<size_t>(v)] = Ask(state, kind) == yes ? 1 : 0;
}

}  // namespace

// rmode and roff are separate switches: rmode sets enabled, roff sets the mode to -2, and a right
// click needs both to allow it. A later rmenu or rgosub therefore undoes roff but not rmode 0.
std::span<const CommandBinding> SystemMenuCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"menuselectcolor", CommandMenuselectcolor},
      {"menuselectvoice", CommandMenuselectvoice},
      {"menusetwindow", CommandMenusetwindow},
      {"mesbox", CommandMesbox},
      {"okcancelbox",
       [](EngineState& state) {
         TwoButtonBox(state, shell::MessageBoxKind::OkCancel, "okcancelboxの引数は数字変数です。",
                      shell::MessageBoxAnswer::Ok);
       }},
      {"rgosub", CommandRgosub},
      {"rmenu", CommandRmenu},
      {"rmode",
       [](EngineState& state) { state.text.rightClick.enabled = EvaluateExpression(state); }},
      {"roff", [](EngineState& state) { state.text.rightClick.mode = -2; }},
      {"systemcall", CommandSystemcall},
      {"yesnobox",
       [](EngineState& state) {
         TwoButtonBox(state, shell::MessageBoxKind::YesNo, "yesnoboxの引数は数字変数です。",
                      shell::MessageBoxAnswer::Yes);
       }},
  };
  return kCommands;
}

}  // namespace tarv
