// The one error report: composes the message with file, line and excerpt,
// shows it, and ends the process. Titles and texts are Shift-JIS bytes.
#pragma once

#include <string>
#include <string_view>

namespace tarv {

struct EngineState;

// Ends the run with exit status 1 after showing the composed message.
[[noreturn]] void ReportScriptError(EngineState& state, std::string_view title_sjis,
                                    std::string_view text_sjis);
// ReportScriptError with title and text written in UTF-8 in the source;
// each "%s" or "%d" in `text_utf8` is replaced, in order, by one of the args
// (Shift-JIS bytes or decimal numbers already formatted); "%%" is a "%".
[[noreturn]] void ScriptError(EngineState& state, std::string_view title_utf8,
                              std::string_view text_utf8, std::string_view arg1 = {},
                              std::string_view arg2 = {}, std::string_view arg3 = {});
// The message ReportScriptError shows: the text, the location line and the excerpt.
std::string ComposeErrorMessage(const EngineState& state, std::string_view text_sjis);

}  // namespace tarv
