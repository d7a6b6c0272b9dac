// Commands of the text display: speeds, skip and auto modes, click strings,
// kinsoku, ruby, the cursor, wait cursors and text output.
#include <cctype>

#include "engine/command_registry.h"
#include "engine/run_control.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "graphics/scene_arguments.h"
#include "shell/platform/platform.h"
#include "text/line_run.h"
#include "text/text_args.h"
#include "text/text_commands_families.h"
#include "text/text_display.h"
#include "text/wait_cursor.h"

namespace tarv {
namespace {

constexpr const char* kNumericTargetError = "数値変数が必要なところに数値変数がありません。";
constexpr int32_t kMenuDisplayEveryWait = 40008;

void CommandTextspeed(EngineState& state) {
  state.text.window.speed = EvaluateExpression(state);
}

void CommandTextspeeddefault(EngineState& state) {
  TextState& t = state.text;
  // A window speed of -1 stands for no chosen speed here; with speedMenuCustomised set, the first
  // of the defaultspeed values is used instead.
  t.window.speed = t.speedMenuCustomised ? t.defaultSpeeds[0] : -1;
}

void CommandDefaultspeed(EngineState& state) {
  std::array<int32_t, 3>& s = state.text.defaultSpeeds;
  s[0] = EvaluateExpression(state);
  s[1] = ReadNextNumber(state);
  s[2] = ReadNextNumber(state);
}

void CommandSettextspeed(EngineState& state) {
  state.text.speedDialogMin = EvaluateExpression(state);
  state.text.speedDialogMax = ReadNextNumber(state);
}

void CommandAutomodeTime(EngineState& state) {
  state.text.autoModeTime = EvaluateExpression(state);
}

void CommandAutomodeTime2(EngineState& state) {
  TextState& t = state.text;
  t.autoModeMin = EvaluateExpression(state);
  t.autoModeTime = ReadNextNumber(state);
  t.autoModeMax = ReadNextNumber(state);
}

void CommandAutoclick(EngineState& state) {
  TextState& t = state.text;
  int32_t ms = EvaluateExpression(state);
  // Zero switches the mode off; other values, negative ones included, switch it on.
  t.autoClickActive = ms != 0 ? 1 : 0;
  // The window menu goes back to the display form that waits at every "@".
  shell::Message select_default;
  select_default.kind = shell::MessageKind::MenuCommand;
  select_default.code = kMenuDisplayEveryWait;
  state.platform->Queue().Post(select_default);
  t.autoClickTime = ms;
}

void CommandSkipoff(EngineState& state) {
  state.text.skipMode = 0;
  state.text.autoMode = 0;
}

void CommandIsskip(EngineState& state) {
  int32_t& v = ReadNumericTarget(state, kNumericTargetError);
  // Auto mode wins when both are set: autoMode 1 with skipMode 1 gives 2, skipMode alone gives 1,
  // neither gives 0.
  v = state.text.autoMode ? 2 : state.text.skipMode ? 1 : 0;
}

void CommandIspage(EngineState& state) {
  ReadNumericTarget(state, kNumericTargetError) = state.control.textgosubWaitKind;
}

void CommandClickstr(EngineState& state) {
  std::string chars;
  ReadStringExpression(state, chars);
  // The limit counts bytes, not characters, so at most 127 two-byte characters fit.
  if (chars.size() > 255) chars.resize(255);
  state.text.clickstrChars = std::move(chars);
  // linepage2 writes this same field, so whichever of the two commands ran last decides the count.
  state.script.clickstrLines = ReadNextNumber(state);
}

void CommandLinepage2(EngineState& state) {
  state.script.linepage2 = 1;
  state.script.clickstrLines = EvaluateExpression(state);
}

void CommandClickvoice(EngineState& state) {
  ReadStringExpression(state, state.text.clickVoice);
  ExpectComma(state);
  ReadStringExpression(state, state.text.pageVoice);
}

void CommandKinsoku(EngineState& state) {
  Token word;
  ReadToken(state, word);
  if (word.View() == "on") {
    // The setting is stored inverted: on writes 0 and off writes 1.
    state.text.kinsokuOff = 0;
  } else if (word.View() == "off") {
    state.text.kinsokuOff = 1;
  } else {
    ScriptError(state, "エラー", "kinsoku命令にはonかoffを指定してください。");
  }
}

void LimitSet(std::string& set) {
  // Up to 511 bytes are kept as they are. Anything longer is cut to 510, an even number, so a set
  // made up of two-byte characters ends on a whole one: 520 bytes become 510, or 255 characters.
  if (set.size() > 511) set.resize(510);
}

void CommandSetkinsoku(EngineState& state) {
  TextState& t = state.text;
  ReadStringExpression(state, t.lineStartForbidden);
  ExpectComma(state);
  ReadStringExpression(state, t.lineEndForbidden);
  // Cut only after both arguments are read, since the strings are read straight into the state.
  LimitSet(t.lineStartForbidden);
  LimitSet(t.lineEndForbidden);
}

void CommandAddkinsoku(EngineState& state) {
  TextState& t = state.text;
  // The additions are read into locals because the existing sets must be extended, not replaced as
  // in setkinsoku.
  std::string start, end;
  ReadStringExpression(state, start);
  ExpectComma(state);
  ReadStringExpression(state, end);
  t.lineStartForbidden += start;
  t.lineEndForbidden += end;
  // The limit applies to the joined set, so the newest characters are dropped first: 500 bytes
  // plus 20 leaves the old 500 and 10 of the new.
  LimitSet(t.lineStartForbidden);
  LimitSet(t.lineEndForbidden);
}

// "rubyon" alone, or "rubyon w, h [, face]".
void ReadRubyArguments(EngineState& state) {
  TextState& t = state.text;
  SkipBlanks(state);
  unsigned char c = PeekByte(state);
  // These bytes end the statement, so there are no arguments. The check only peeks, and the byte
  // stays for the statement reader.
  if (c == '\n' || c == ':' || c == ';' || c == 0 || c == '\r') {
    // -1 makes BlockRuby take half the window's glyph size, so a 24 pixel glyph gets 12 pixel
    // readings; an empty face means the window's face.
    t.rubyWidth = -1;
    t.rubyHeight = -1;
    t.rubyFace.clear();
    return;
  }
  t.rubyWidth = EvaluateExpression(state);
  t.rubyHeight = ReadNextNumber(state);
  // Cleared before the optional argument is looked for, so a face from an earlier rubyon does not
  // carry over to a call that gives only sizes.
  t.rubyFace.clear();
  if (MoreArguments(state)) {
    // MoreArguments left the comma in place, so it has to be consumed before the string.
    ExpectComma(state);
    ReadStringExpression(state, t.rubyFace);
  }
}

void CommandIndent(EngineState& state) {
  state.text.indent = EvaluateExpression(state);
}

void CommandLocate(EngineState& state) {
  // Both values are evaluated before either is stored, so the second expression is still read with
  // the old cursor in place.
  int32_t x = EvaluateExpression(state);
  int32_t y = ReadNextNumber(state);
  state.text.cursorColumn = x;
  state.text.cursorLine = y;
}

void CommandPuttext(EngineState& state) {
  std::string text;
  ReadStringExpression(state, text);
  DrawTextLine(state, text, 0);
  // A reset requested while the text was being shown is carried out here, once DrawTextLine has
  // returned.
  if (state.script.systemResetPending) ResetToStart(state);
}

void CommandGetcursorpos(EngineState& state) {
  const TextState& t = state.text;
  const TextWindow& w = t.window;
  // The targets are references to the script's variables. Both are read before either is written,
  // so the statement is parsed in full first.
  int32_t& x = ReadNumericTarget(state, kNumericTargetError);
  ExpectComma(state);
  int32_t& y = ReadNumericTarget(state, kNumericTargetError);
  if (w.vertical) {
    x = CellPosition(w.originX, int64_t{t.lineWidthChars} - t.cursorLine - 1, w.advanceX);
    y = CellPosition(w.originY, t.cursorColumn, w.advanceY);
  } else {
    x = CellPosition(w.originX, t.cursorColumn, w.advanceX);
    y = CellPosition(w.originY, t.cursorLine, w.advanceY);
  }
}

void CommandGetnextline(EngineState& state) {
  const TextState& t = state.text;
  int32_t& x = ReadNumericTarget(state, kNumericTargetError);
  ExpectComma(state);
  int32_t& y = ReadNumericTarget(state, kNumericTargetError);
  x = t.window.originX;
  // Widened to 64 bits before adding 1, so a very large line number set by locate cannot overflow.
  // The cursor itself does not move.
  y = CellPosition(t.window.originY, int64_t{t.cursorLine} + 1, t.window.advanceY);
}

// Reads "number, tag, x, y" for setcursor and abssetcursor, which differ only in the relative
// flag. ResetTextForStory sets the default cursors through the same SetWaitCursor.
void SetCursorCommand(EngineState& state, bool relative) {
  int32_t n = EvaluateExpression(state);
  if (n != 0 && n != 1) {
    ScriptError(state, "エラー", "カーソルは０（通常）と１（クリック消去用）です。");
  }
  ExpectComma(state);
  std::string tag;
  ReadStringExpression(state, tag);
  // The two reads are separate statements because the evaluation order of function arguments is
  // not fixed in C++, and x must be read before y.
  int32_t x = ReadNextNumber(state);
  int32_t y = ReadNextNumber(state);
  SetWaitCursor(state, n, tag, x, y, relative);
}

void CommandKidokumode(EngineState& state) {
  state.text.kidokumode = EvaluateExpression(state) != 0 ? 1 : 0;
}

}  // namespace

std::span<const CommandBinding> TextDisplayCommands() {
  // The short commands are lambdas without captures, which convert to plain function pointers and
  // so fit in a constexpr table. A lambda added here cannot capture anything; it has to work
  // through the state.
  static constexpr CommandBinding kCommands[] = {
      {"abssetcursor", [](EngineState& state) { SetCursorCommand(state, false); }},
      {"addkinsoku", CommandAddkinsoku},
      {"autoclick", CommandAutoclick},
      {"automode", [](EngineState&) {}},
      {"automode_time", CommandAutomodeTime},
      {"automode_time2", CommandAutomodeTime2},
      {"br", [](EngineState& state) { NewLine(state); }},
      {"clickskippage", [](EngineState& state) { state.text.clickSkipPage = 1; }},
      {"clickstr", CommandClickstr},
      {"clickvoice", CommandClickvoice},
      {"defaultspeed", CommandDefaultspeed},
      {"effectblank",
       [](EngineState& state) { state.graphics.effects.pauseMs = EvaluateExpression(state); }},
      {"english", [](EngineState& state) { state.script.english = 1; }},
      {"getcursorpos", CommandGetcursorpos},
      {"getnextline", CommandGetnextline},
      {"indent", CommandIndent},
      {"isskip", CommandIsskip},
      {"ispage", CommandIspage},
      {"kidokumode", CommandKidokumode},
      {"kinsoku", CommandKinsoku},
      {"linepage", [](EngineState& state) { state.script.linepage = 1; }},
      {"linepage2", CommandLinepage2},
      {"locate", CommandLocate},
      {"lookbackoff", [](EngineState& state) { state.text.lookbackLogging = 0; }},
      {"lookbackon", [](EngineState& state) { state.text.lookbackLogging = 1; }},
      {"pagetag", [](EngineState& state) { state.script.pagetag = 1; }},
      {"puttext", CommandPuttext},
      {"rubyoff", [](EngineState& state) { state.text.rubyOn = state.text.rubyOn2 = 0; }},
      {"rubyon",
       [](EngineState& state) {
         // rubyOn and rubyOn2 are separate flags: neither command clears the other's, while
         // rubyoff clears both.
         state.text.rubyOn = 1;
         ReadRubyArguments(state);
       }},
      {"rubyon2",
       [](EngineState& state) {
         // For horizontal text with a bracket in it, LayOutTextBlock moves the glyphs down by one
         // more reading height when this flag is set.
         state.text.rubyOn2 = 1;
         ReadRubyArguments(state);
       }},
      {"setcursor", [](EngineState& state) { SetCursorCommand(state, true); }},
      {"setkinsoku", CommandSetkinsoku},
      {"settextspeed", CommandSettextspeed},
      {"skipoff", CommandSkipoff},
      {"textbtnstart",
       [](EngineState& state) { state.text.textButtonStart = EvaluateExpression(state); }},
      {"textspeed", CommandTextspeed},
      {"textspeeddefault", CommandTextspeeddefault},
  };
  return kCommands;
}

}  // namespace tarv
