// The custom selection: csel hands its choices to the script's customsel
// routine, which builds its own screen from buttons.
#include <algorithm>
#include <string>

#include "engine/call_stack.h"
#include "engine/command_registry.h"
#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "text/backlog.h"
#include "text/buttons.h"
#include "text/scene_seam.h"
#include "text/selection.h"
#include "text/text_args.h"
#include "text/text_commands_families.h"
#include "text/text_display.h"

namespace tarv {
namespace {

// Guards the commands that index the choice lists directly. The negative test comes first, because
// the cast would turn -1 into a huge index.
int32_t CheckedChoice(EngineState& state, int32_t n) {
  if (n < 0 || static_cast<size_t>(n) >= state.text.customSelection.texts.size()) {
    ScriptError(state, "エラー", "存在しない選択肢%dを指定しました。", std::to_string(n));
  }
  return n;
}

// The choices are stored before the jump, since the customsel routine reads them from the state
// through getcselnum, getcselstr and cselbtn.
void CommandCsel(EngineState& state) {
  ChoiceList list = ReadChoices(state, true);
  CustomSelection& choices = state.text.customSelection;
  choices.texts = std::move(list.texts);
  choices.labels = std::move(list.labels);
  TextWindow& w = state.text.window;
  w.requestedVisible = 1;
  RefreshTextArea(state, w.x1, w.y1, w.x2 + 2, w.y2 + 2, false);
  state.persist.savePointsEnabled = 0;
  JumpToLabel(state, "customsel");
}

void CommandCselgoto(EngineState& state) {
  int32_t n = CheckedChoice(state, EvaluateExpression(state));
  // The page goes to the backlog before it is cleared, or its text would be lost there.
  CommitPageToBacklog(state);
  ClearTextPage(state);
  // A copy, so the name stays valid even if the stored choices change during the jump.
  std::string label = state.text.customSelection.labels[static_cast<size_t>(n)];
  JumpToLabel(state, label);
}

void CommandGetcselnum(EngineState& state) {
  int32_t v =
      ReadNumericVariableArgument(state, "構文エラー", "getcselnumの第一引数は数字変数です。");
  state.values.numVars[static_cast<size_t>(v)] =
      static_cast<int32_t>(state.text.customSelection.texts.size());
}

void CommandGetcselstr(EngineState& state) {
  int32_t v =
      ReadStringVariableArgument(state, "構文エラー", "getcselstrの第一引数は文字変数です。");
  int32_t n = ReadNextNumber(state);
  const std::vector<std::string>& texts = state.text.customSelection.texts;
  // An index outside the list gives an empty string here, not the script error CheckedChoice
  // raises.
  bool inside = n >= 0 && static_cast<size_t>(n) < texts.size();
  state.values.strVars[static_cast<size_t>(v)] = inside ? texts[static_cast<size_t>(n)] : "";
}

// The arguments are the choice, the button number, x and y. They are read in separate statements
// because each read moves the script position on.
void CommandCselbtn(EngineState& state) {
  int32_t choice = CheckedChoice(state, EvaluateExpression(state));
  ButtonDef d;
  d.number = ReadNextNumber(state);
  d.x = ReadNextNumber(state);
  d.y = ReadNextNumber(state);
  const TextWindow& w = state.text.window;
  // The length is in bytes and each byte counts as half a character advance, as a full-width Shift
  // JIS character takes two. Ten bytes at an advance of 24 give 120 by 24 when horizontal;
  // vertical text swaps the roles of the two sides.
  int64_t bytes =
      static_cast<int64_t>(state.text.customSelection.texts[static_cast<size_t>(choice)].size());
  int64_t width = w.vertical ? w.advanceX : bytes * w.advanceX / 2;
  int64_t height = w.vertical ? bytes * w.advanceY / 2 : w.advanceY;
  d.width = static_cast<int32_t>(std::clamp<int64_t>(width, 0, INT32_MAX));
  d.height = static_cast<int32_t>(std::clamp<int64_t>(height, 0, INT32_MAX));
  // Choice 0 becomes -1, so the source is negative for every valid choice. sourceY must be 0,
  // because ButtonKindOf tests it first and a negative one would make this a sprite button.
  d.source = -1 - choice;
  d.sourceY = 0;
  AppendButton(state, d);
}

// Is the first statement at `offset` (after blanks, line ends and comments)
// a csel command?
bool CselStandsAt(const std::string& text, size_t p) {
  // Repeats because a comment may be followed by more blanks and further comments.
  for (;;) {
    while (p < text.size() &&
           (text[p] == ' ' || text[p] == '\t' || text[p] == '\n' || text[p] == '\r')) {
      ++p;
    }
    if (p < text.size() && text[p] == ';') {
      while (p < text.size() && text[p] != '\n' && text[p] != 0) ++p;
      continue;
    }
    break;
  }
  const char* word = "csel";
  // Compares without regard to case and leaves p just behind the word.
  for (int i = 0; i < 4; ++i, ++p) {
    if (p >= text.size() || AsciiLower(static_cast<unsigned char>(text[p])) != word[i])
      return false;
  }
  // The next character must not continue the name: "csel" before a blank or the end of the text
  // matches, "cselbtn" does not.
  unsigned char after = p < text.size() ? AsciiLower(static_cast<unsigned char>(text[p])) : 0;
  return !((after >= 'a' && after <= 'z') || (after >= '0' && after <= '9') || after == '_');
}

// Stores 1 when the code the current subroutine returns to begins with csel, otherwise 0. The
// script position and the call stack are left as they are.
void CommandNextcsel(EngineState& state) {
  int32_t v = ReadNumericVariableArgument(state, "構文エラー",
                                          "nextcsel命令の第一パラメータは数字変数です。");
  const CallStack& stack = state.control.callStack;
  int32_t result = 0;
  // An empty stack or a loop frame on top has no return position.
  if (stack.depth > 0 && !LoopFrameOnTop(state)) {
    // depth counts the entries, so the newest one is at depth - 1.
    int32_t offset = stack.entries[static_cast<size_t>(stack.depth - 1)];
    const std::string& text = state.script.buffer.text;
    if (offset >= 0 && static_cast<size_t>(offset) < text.size()) {
      result = CselStandsAt(text, static_cast<size_t>(offset)) ? 1 : 0;
    }
  }
  state.values.numVars[static_cast<size_t>(v)] = result;
}

}  // namespace

std::span<const CommandBinding> CustomSelectionCommands() {
  // Static, so the returned span stays valid after the call.
  static constexpr CommandBinding kCommands[] = {
      {"csel", CommandCsel},
      {"cselbtn", CommandCselbtn},
      {"cselgoto", CommandCselgoto},
      {"getcselnum", CommandGetcselnum},
      {"getcselstr", CommandGetcselstr},
      {"nextcsel", CommandNextcsel},
  };
  return kCommands;
}

}  // namespace tarv
