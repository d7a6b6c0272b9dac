#include "engine/script_error.h"

#include "engine/engine_state.h"
#include "engine/script_source.h"
#include "engine/subsystem_hooks.h"
#include "persist/save_point.h"
#include "shell/platform/encoding.h"
#include "shell/platform/instance_lock.h"
#include "shell/platform/platform.h"
#include "shell/platform/process_exit.h"
#include "shell/platform/ui_language.h"

namespace tarv {
namespace {

// Guards against an error raised while a report is being made. A report
// ends the process; only a harness that unwinds the thread out of the end
// (the script fuzz target) leaves the scope, and the guard with it.
bool g_reporting = false;
struct ReportingScope {
  ReportingScope() { g_reporting = true; }
  ~ReportingScope() { g_reporting = false; }
};

}  // namespace

std::string ComposeErrorMessage(const EngineState& state, std::string_view text_sjis) {
  std::string message(text_sjis);
  message += "\n\n";
  int32_t position = state.script.position;
  ScriptLocation loc = FileAndLine(state, position);
  message += loc.fileName + " line:" + std::to_string(loc.line) + "\n";

  // Excerpt: from the third-last line feed before the position up to it,
  // with ">" after the last line feed and "|" after the others.
  const std::string& text = state.script.buffer.text;
  int32_t start = loc.lastLineFeeds[0] >= 0 ? loc.lastLineFeeds[0] : 0;
  // Keep very long excerpts bounded: the end survives.
  constexpr int32_t kMaxExcerpt = 4000;
  if (position - start > kMaxExcerpt) start = position - kMaxExcerpt;
  int32_t last_feed = loc.lastLineFeeds[2];
  for (int32_t j = start; j < position && j < state.script.buffer.length; ++j) {
    message.push_back(text[j]);
    if (text[j] == '\n') message.push_back(j == last_feed ? '>' : '|');
  }
  return message;
}

void ReportScriptError(EngineState& state, std::string_view title_sjis,
                       std::string_view text_sjis) {
  if (g_reporting) shell::ExitProcess(1);
  ReportingScope reporting;
  // A new copy of the title may start while this message is shown.
  shell::ReleaseInstanceLock();
  // errorsave: the story so far goes to slot 999 before the run ends.
  if (state.persist.errorsave) WriteSaveFile(state, 999);
  std::string message = ComposeErrorMessage(state, text_sjis);
  // For players and authors who read English, a line that explains the
  // error follows its text (the text itself stays as it is).
  std::string english =
      shell::ExplainScriptError(shell::Cp932ToUtf8(title_sjis), shell::Cp932ToUtf8(text_sjis));
  if (!english.empty()) message.insert(text_sjis.size(), "\n" + shell::Sjis(english));
  // Plug-ins hear of the end before the box; the sound stops only once the
  // author has read it (a CD fade would outlive the process).
  NotifyPluginsEnd(state);
  if (state.platform) {
    state.platform->ShowMessageBox(title_sjis, message, shell::MessageBoxKind::Ok,
                                   shell::MessageBoxIcon::Error);
  }
  StopAllSound(state, true);
  shell::ExitProcess(1);
}

void ScriptError(EngineState& state, std::string_view title_utf8, std::string_view text_utf8,
                 std::string_view arg1, std::string_view arg2, std::string_view arg3) {
  std::string_view args[3] = {arg1, arg2, arg3};
  int next = 0;
  std::string text_sjis;
  std::string literal;
  auto flush = [&] {
    text_sjis += shell::Sjis(literal);
    literal.clear();
  };
  for (size_t i = 0; i < text_utf8.size(); ++i) {
    if (text_utf8[i] == '%' && i + 1 < text_utf8.size()) {
      char f = text_utf8[i + 1];
      if (f == '%') {
        literal.push_back('%');
        ++i;
        continue;
      }
      if ((f == 's' || f == 'd') && next < 3) {
        flush();
        text_sjis += args[next++];
        ++i;
        continue;
      }
    }
    literal.push_back(text_utf8[i]);
  }
  flush();
  ReportScriptError(state, shell::Sjis(title_utf8), text_sjis);
}

}  // namespace tarv
