// Commands of the backlog: committing and flushing pages, reading them back,
// the lookback screen's look, and pages put into sprites.
#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "graphics/scene_arguments.h"
#include "text/backlog.h"
#include "text/backlog_sprite.h"
#include "text/text_args.h"
#include "text/text_commands_families.h"

namespace tarv {
namespace {

// Lets scripts read and steer the backlog. Each handler takes its arguments from the current
// statement in written order, then calls the page store or sets a field that the lookback screen
// uses. The commands that read a page first resolve their target variable through ReadPageTarget
// and fetch the text afterwards; ReadLogCommand holds the part shared by those that also take a
// page number. BacklogCommands ties the command names to the handlers.
std::string& ReadPageTarget(EngineState& state, std::string_view error_utf8) {
  int32_t v = ReadStringVariableExpression(state, "構文エラー", error_utf8);
  return state.values.strVars[static_cast<size_t>(v)];
}

void CommandGettext(EngineState& state) {
  std::string& v = ReadPageTarget(state, "gettextの引数は文字変数です。");
  // Page 0 is the page still being shown, so this works before anything is committed. Page-end
  // marks are dropped too, which getlogtext does not do.
  v = WithoutLineEnds(PageText(state, 0), true);
}

// "$v, n" with the page text read by `read`.
template <typename Read>
void ReadLogCommand(EngineState& state, std::string_view error_utf8, Read read) {
  // v refers straight into the variable store, so reading the page number after it must not move
  // the strings.
  std::string& v = ReadPageTarget(state, error_utf8);
  int32_t n = ReadNextNumber(state);
  v = read(n);
}

void CommandGetlog(EngineState& state) {
  ReadLogCommand(state, "getlogの引数は文字変数です。",
                 [&](int32_t n) { return PageText(state, n); });
}

void CommandGetlogtext(EngineState& state) {
  ReadLogCommand(state, "getlogtextの引数は文字変数です。",
                 [&](int32_t n) { return WithoutLineEnds(PageText(state, n), false); });
}

void CommandGettaglog(EngineState& state) {
  ReadLogCommand(state, "gettaglogの引数は文字変数です。",
                 [&](int32_t n) { return PageTag(state, n); });
}

void CommandCheckpage(EngineState& state) {
  int32_t v =
      ReadNumericVariableExpression(state, "構文エラー", "checkpageの第一引数は数字変数です。");
  int32_t n = ReadNextNumber(state);
  // Pages count from 1: with three committed pages, 3 gives 1 and 4 gives 0. Zero or a negative
  // number gives 1 as well.
  state.values.numVars[static_cast<size_t>(v)] = CommittedPageCount(state) >= n ? 1 : 0;
}

void CommandLookbackcolor(EngineState& state) {
  SkipBlanks(state);
  // The byte is only peeked at, so the # is still there for ReadColourArgument. Blanks are skipped
  // first, or a space before the colour would raise the error.
  if (PeekByte(state) != '#') {
    ScriptError(state, "エラー", "lookbackcolorのパラメータは#rrggbbの色指定です。");
  }
  state.text.lookback.colour = static_cast<int32_t>(ReadColourArgument(state));
}

void CommandLookbackbutton(EngineState& state) {
  LookbackLook& look = state.text.lookback;
  // Reads one string for each marker tag, with commas only between them; none of them is optional.
  for (size_t k = 0; k < look.markerTags.size(); ++k) {
    if (k > 0) ExpectComma(state);
    ReadStringExpression(state, look.markerTags[k]);
  }
}

void CommandLookbacksp(EngineState& state) {
  LookbackLook& look = state.text.lookback;
  look.upSprite = ReadSpriteNumber(state);
  ExpectComma(state);
  look.downSprite = ReadSpriteNumber(state);
  // Set only after both sprite numbers have been read, so the switch to sprites comes with a full
  // pair.
  look.markerSprites = 1;
}

}  // namespace

// The four logsp names share one function and differ in two flags: the first is true for names
// ending in 2, the second is false for those with an h.
std::span<const CommandBinding> BacklogCommands() {
  // The returned span points into this table, so it has to be static to outlive the call.
  static constexpr CommandBinding kCommands[] = {
      {"checkpage", CommandCheckpage},
      {"getlog", CommandGetlog},
      {"getlogtext", CommandGetlogtext},
      {"gettaglog", CommandGettaglog},
      {"gettext", CommandGettext},
      {"logsp", [](EngineState& state) { BacklogSpriteCommand(state, false, true); }},
      {"logsp2", [](EngineState& state) { BacklogSpriteCommand(state, true, true); }},
      {"logsph", [](EngineState& state) { BacklogSpriteCommand(state, false, false); }},
      {"logsph2", [](EngineState& state) { BacklogSpriteCommand(state, true, false); }},
      {"lookbackbutton", CommandLookbackbutton},
      {"lookbackcolor", CommandLookbackcolor},
      {"lookbackflush", [](EngineState& state) { ClearBacklog(state); }},
      {"lookbacksp", CommandLookbacksp},
      {"lookbackvoice",
       [](EngineState& state) { ReadStringExpression(state, state.text.lookback.pageTurnSound); }},
      {"maxkaisoupage",
       [](EngineState& state) { state.text.backlog.maxPages = EvaluateExpression(state); }},
      {"rlookback", [](EngineState& state) { state.text.rightClick.mode = -1; }},
      {"textcommit", [](EngineState& state) { CommitPageToBacklog(state); }},
  };
  return kCommands;
}

}  // namespace tarv
