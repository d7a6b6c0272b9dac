// select, selgosub and selnum, and the look and sounds of selections.
#include "engine/call_stack.h"
#include "engine/command_registry.h"
#include "engine/labels.h"
#include "engine/run_control.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "graphics/scene_arguments.h"
#include "text/backlog.h"
#include "text/game_loaded.h"
#include "text/selection.h"
#include "text/text_commands_families.h"
#include "text/text_display.h"

namespace tarv {
namespace {

// Items may be preceded by spaces, tabs and line ends, so a list can span lines.
void SkipItemSpace(EngineState& state) {
  // The position is left on the first byte that is none of the four, so an item that starts right
  // away costs nothing.
  for (;;) {
    unsigned char c = PeekByte(state);
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return;
    ++state.script.position;
  }
}

// The comma is consumed only when it is there. Without one the list is over and the position stays
// at whatever follows it, which is where the script goes on.
bool NextItemFollows(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != ',') return false;
  ++state.script.position;
  return true;
}

}  // namespace

// Texts (with their labels); a choice with an empty text is left out.
ChoiceList ReadChoices(EngineState& state, bool with_labels) {
  ChoiceList list;
  do {
    SkipItemSpace(state);
    std::string text;
    ReadStringExpression(state, text);
    std::string label;
    if (with_labels) {
      ExpectComma(state);
      SkipItemSpace(state);
      ReadLabelName(state, label);
    }
    // In a do-while, continue goes to the condition, so the comma after a left-out choice is still
    // consumed. Its label is dropped with it, which keeps texts and labels on the same index.
    if (text.empty()) continue;
    // Tested before the push, so choice number kMaxChoices is still accepted and the next one with
    // a text is the error. Empty ones do not count.
    if (list.texts.size() == kMaxChoices) {
      ScriptError(state, "エラー", "選択肢は%s個までです。", std::to_string(kMaxChoices));
    }
    list.texts.push_back(std::move(text));
    // Without labels an empty string is pushed, so both vectors have the same length in either
    // case.
    list.labels.push_back(std::move(label));
  } while (NextItemFollows(state));
  if (list.texts.empty()) ScriptError(state, "エラー", "選択肢がありません。");
  return list;
}

namespace {

// The statement start of the command being run: the right-click routine
// entered from the selection returns there, so the choice is offered again.
int32_t CommandStart(const EngineState& state, int32_t after_name) {
  // Walks back from the position after the name: first over blanks, then over the letters, digits
  // and underscores of the name. In a script that begins with select and one space, a start at 7
  // goes to 6 and then to 0; a start at 6 gives 0 as well.
  const std::string& text = state.script.buffer.text;
  int32_t p = after_name;
  while (p > 0 && (text[p - 1] == ' ' || text[p - 1] == '\t')) --p;
  while (p > 0) {
    unsigned char c = static_cast<unsigned char>(text[p - 1]);
    bool word =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!word) break;
    --p;
  }
  return p;
}

// resumePosition is 0 or more only while the selection runs. SystemCall::Run then uses it as the
// return address of the right-click routine; back at -1, a right click elsewhere returns to the
// current position instead.
int32_t Choose(EngineState& state, int32_t start, const std::vector<std::string>& texts) {
  RightClickState& rc = state.text.rightClick;
  rc.resumePosition = start;
  int32_t chosen = RunSelection(state, SelectionForm::Story, texts);
  rc.resumePosition = -1;
  return chosen;
}

// Shared by select and selgosub, which differ only in the return frame. The start is taken before
// the list is read, because reading moves the position past the list.
void SelectCommand(EngineState& state, bool call) {
  int32_t start = CommandStart(state, state.script.position);
  ChoiceList list = ReadChoices(state, true);
  int32_t chosen = Choose(state, start, list.texts);
  // The right-click routine has already jumped to its label, so the page and the position must be
  // left to it.
  if (state.control.inRightClickRoutine) return;
  if (state.script.systemResetPending) {
    ResetToStart(state);
    return;
  }
  // TakeGameLoaded stands first so that it is called even when chosen is -1. A negative index must
  // not get past this line, since it is cast to size_t below.
  if (TakeGameLoaded(state) || chosen < 0) return;
  ClearTextPage(state);
  CommitPageToBacklog(state);
  // The position is now behind the whole list, so the subroutine returns to what follows selgosub.
  // The frame has to be pushed before the jump changes the position.
  if (call) {
    PushReturnFrame(state, state.script.position, "gosub文のせいでスタックが溢れました。");
  }
  JumpToLabel(state, list.labels[static_cast<size_t>(chosen)]);
}

// Stores the index among the choices that were kept, counted from 0: with the texts "A", "" and
// "B", picking B stores 1. The variable is written last, so it keeps its old value when the
// selection is left without a choice.
void CommandSelnum(EngineState& state) {
  int32_t start = CommandStart(state, state.script.position);
  int32_t v =
      ReadNumericVariableExpression(state, "構文エラー", "selnumの第一引数は数値変数です。");
  ExpectComma(state);
  ChoiceList list = ReadChoices(state, false);
  int32_t chosen = Choose(state, start, list.texts);
  if (state.control.inRightClickRoutine) return;
  ClearTextPage(state);
  CommitPageToBacklog(state);
  if (state.script.systemResetPending) {
    ResetToStart(state);
    return;
  }
  if (TakeGameLoaded(state) || chosen < 0) return;
  state.values.numVars[static_cast<size_t>(v)] = chosen;
}

// The colour of the highlighted choice comes first in the script, the normal one second.
void CommandSelectcolor(EngineState& state) {
  TextState& t = state.text;
  t.selectHighlight = static_cast<int32_t>(ReadColourArgument(state));
  ExpectComma(state);
  t.selectNormal = static_cast<int32_t>(ReadColourArgument(state));
}

// Takes exactly three sounds, in the order Selection::Sound indexes them: opening the selection,
// moving on to a choice, picking one.
void CommandSelectvoice(EngineState& state) {
  std::array<std::string, 3>& sounds = state.text.selectSounds;
  for (size_t k = 0; k < sounds.size(); ++k) {
    if (k > 0) ExpectComma(state);
    ReadStringExpression(state, sounds[k]);
  }
}

}  // namespace

// The table has static storage, so the returned span stays valid after the call.
std::span<const CommandBinding> SelectionCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"select", [](EngineState& state) { SelectCommand(state, false); }},
      {"selectcolor", CommandSelectcolor},
      {"selectvoice", CommandSelectvoice},
      {"selgosub", [](EngineState& state) { SelectCommand(state, true); }},
      {"selnum", CommandSelnum},
  };
  return kCommands;
}

}  // namespace tarv
