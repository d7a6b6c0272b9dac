/*
 * Holds a log view and a step check box as dialog data and writes script traces into them. All of
 * it lives in state.dialogs.debug, and a change ends in ShowView, which raises the revision and
 * gives the platform the view, or null once the window is closed. A command trace replaces the log
 * text and value traces are appended to it, so the command has to be traced before the values it
 * reads. OpenDebugWindow must have run before a trace, because it creates the log view that the
 * traces look up.
 */
#include "shell/dialog/debug_window.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "shell/dialog/input_dialog.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

constexpr int32_t kLogView = 1005, kStepBox = 1009;
// The view gives back at most this many bytes of its text before each append.
constexpr size_t kViewReadBack = 999;
constexpr const char* kLogFile = "debuglog.txt";

// Opening and closing the file for each call hands every entry to the system before the script
// goes on. Binary mode keeps line_end as passed: command entries end in CR LF, value entries in
// LF.
void AppendToLog(std::string_view text, std::string_view line_end) {
  // A log that cannot be opened is skipped for this line.
  FILE* f = std::fopen(kLogFile, "ab");
  if (!f) return;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fwrite(line_end.data(), 1, line_end.size(), f);
  std::fclose(f);
}

shell::DialogControl& LogView(EngineState& state) {
  return *state.dialogs.debug.view.Find(kLogView);
}

void ShowView(EngineState& state) {
  DebugWindowState& d = state.dialogs.debug;
  ++d.view.revision;
  state.platform->ShowDebugWindow(d.open ? &d.view : nullptr);
}

void BuildLineIndex(EngineState& state) {
  DebugWindowState& d = state.dialogs.debug;
  const ScriptBuffer& b = state.script.buffer;
  // The address and length of the text together identify the indexed script, so tracing costs one
  // scan per script rather than one per command.
  if (d.indexedText == b.text.data() && d.indexedLength == b.length) return;
  d.lineFeeds.clear();
  for (int32_t i = 0; i < b.length; ++i) {
    if (b.text[static_cast<size_t>(i)] == '\n') d.lineFeeds.push_back(i);
  }
  d.indexedText = b.text.data();
  d.indexedLength = b.length;
}

// Line feeds at offsets below `offset`.
int32_t FeedsBefore(const std::vector<int32_t>& feeds, int32_t offset) {
  // Needs ascending offsets, which the forward scan of BuildLineIndex gives. A feed at `offset`
  // itself is not counted, so it belongs to the line it ends: with feeds 4 and 9, offset 4 gives 0
  // and offset 5 gives 1.
  return static_cast<int32_t>(std::lower_bound(feeds.begin(), feeds.end(), offset) - feeds.begin());
}

}  // namespace

void OpenDebugWindow(EngineState& state) {
  DebugWindowState& d = state.dialogs.debug;
  // Opening an open window keeps its log and step box; opening it after a close starts with an
  // empty log and an unchecked box.
  if (d.open) return;
  d.view = shell::Dialog();
  d.view.resource = "IDD_DBGDLG";
  d.view.title = shell::Sjis("デバッグウィンドウ");
  AddControl(d.view, kLogView, shell::ControlKind::LogView);
  AddControl(d.view, kStepBox, shell::ControlKind::CheckBox, shell::Sjis("ステップ実行"));
  d.open = true;
  ShowView(state);
}

void CloseDebugWindow(EngineState& state) {
  state.dialogs.debug.open = false;
  ShowView(state);
}

bool ApplyDebugWindowInput(EngineState& state, const shell::Message& m) {
  DebugWindowState& d = state.dialogs.debug;
  if (!d.open || m.kind != shell::MessageKind::Dialog) return false;
  if (m.code == shell::kDialogCloseBox) {
    CloseDebugWindow(state);
    return true;
  }
  if (m.code == kStepBox) {
    shell::DialogControl& box = *d.view.Find(kStepBox);
    // A nonzero delta means that x carries the wanted state; otherwise the box toggles.
    box.value = m.delta ? (m.x != 0 ? 1 : 0) : 1 - box.value;
    ShowView(state);
    return true;
  }
  std::fprintf(stderr, "tarv: dialog event ignored: the debug window has no control %d\n", m.code);
  return true;
}

TraceLocation LocateForTrace(EngineState& state, int32_t offset) {
  BuildLineIndex(state);
  const ScriptBuffer& b = state.script.buffer;
  const std::vector<int32_t>& feeds = state.dialogs.debug.lineFeeds;
  offset = std::clamp(offset, 0, b.length);
  TraceLocation loc;
  // The file whose end offset is the first at or after the position.
  int32_t file = 0;
  while (file < 99 && offset > b.fileEnd[static_cast<size_t>(file)]) ++file;
  int32_t before = FeedsBefore(feeds, offset);
  // The + 1 counts a feed lying exactly on the previous file's end as part of that file.
  int32_t file_start =
      file == 0 ? 0 : FeedsBefore(feeds, b.fileEnd[static_cast<size_t>(file - 1)] + 1);
  loc.file = file;
  loc.line = before - file_start + 1;
  loc.lineStart = before == 0 ? 0 : feeds[static_cast<size_t>(before - 1)] + 1;
  loc.lineEnd =
      static_cast<size_t>(before) < feeds.size() ? feeds[static_cast<size_t>(before)] : b.length;
  return loc;
}

void TraceCommandLine(EngineState& state, std::string_view name) {
  TraceLocation loc = LocateForTrace(state, state.script.position);
  char head[64];
  std::snprintf(head, sizeof head, "%d.txt line:%d ", loc.file, loc.line);
  std::string text = head + shell::Sjis("命令:") + std::string(name) + "\r\n> ";
  text.append(state.script.buffer.text, static_cast<size_t>(loc.lineStart),
              static_cast<size_t>(loc.lineEnd - loc.lineStart));
  // Assigning rather than appending limits the view to the current command and the values read
  // since.
  LogView(state).text = text;
  ShowView(state);
  if (state.files.debugLogOn) AppendToLog(text, "\r\n");
}

// `text` is the value of a string variable but the name of an alias; `number` is used just for the
// variable and array kinds.
void TraceValueAccess(EngineState& state, ValueRead kind, int32_t number, int32_t value,
                      std::string_view text) {
  std::string line;
  char digits[32];
  switch (kind) {
    case ValueRead::NumberVariable:
      std::snprintf(digits, sizeof digits, "%%%d", number);
      line =
          shell::Sjis("数字変数") + digits + shell::Sjis("へアクセス：値") + std::to_string(value);
      break;
    case ValueRead::StringVariable:
      std::snprintf(digits, sizeof digits, "$%d", number);
      line = shell::Sjis("文字列変数") + digits + shell::Sjis("へアクセス：値") + "\"" +
             std::string(text) + "\"";
      break;
    case ValueRead::ArrayElement:
      std::snprintf(digits, sizeof digits, "?%d", number);
      line =
          shell::Sjis("配列変数") + digits + shell::Sjis("へアクセス：値") + std::to_string(value);
      break;
    case ValueRead::NumberAlias:
      line = shell::Sjis("エイリアス") + std::string(text) + shell::Sjis("へアクセス：値") +
             std::to_string(value);
      break;
    case ValueRead::BracketValue:
      line = shell::Sjis("[]内の式の値") + std::to_string(value);
      break;
  }
  shell::DialogControl& view = LogView(state);
  // The cut keeps the start of the log, so in a long one the tail goes: a view of 1022 bytes is
  // cut to 999, or 998 if a character straddles the limit, before the new line is added.
  view.text = std::string(shell::CutAtCharacter(view.text, kViewReadBack)) + "\r\n" + line;
  ShowView(state);
  if (state.files.debugLogOn) AppendToLog(line, "\n");
}

void StepPause(EngineState& state) {
  const DebugWindowState& d = state.dialogs.debug;
  // `open` is tested first because the view has no controls before the first opening, and Find
  // would return null.
  if (!d.open || !d.view.Find(kStepBox)->value) return;
  state.platform->ShowMessageBox(shell::Sjis("ステップ実行"), shell::Sjis("ステップ実行中"));
}

void RunVariableSetter(EngineState& state) {
  InputRequest request;
  request.limit = kNumericInput;
  int32_t variable = InputNumberValue(RunInputDialog(state, request));
  int32_t value = InputNumberValue(RunInputDialog(state, request));
  // Checked after both inputs, so an out-of-range number still asks for a value, which is then
  // dropped. The range keeps the index inside numVars.
  if (variable < 0 || variable >= kVariableCount) return;
  state.values.numVars[static_cast<size_t>(variable)] = value;
}

}  // namespace tarv
