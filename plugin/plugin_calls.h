// Calling into plug-in libraries: the scope that lets the exported
// functions reach the engine, the drawing contexts handed out, and the
// text-result buffer shared with getret.
#pragma once

#include <array>
#include <string_view>

#include "engine/engine_state.h"
#include "plugin/tarv_plugin.h"

namespace tarv {

// While alive, the exported functions called on this thread work on `state`
// (nested calls restore the outer engine when they end).
class PluginCallScope {
 public:
  explicit PluginCallScope(EngineState& state);
  ~PluginCallScope();
  PluginCallScope(const PluginCallScope&) = delete;
  PluginCallScope& operator=(const PluginCallScope&) = delete;

 private:
  EngineState& state_;
  EngineState* outer_;
};

// The engine the current plug-in call belongs to; null outside plug-in calls
// and on other threads.
EngineState* EngineOfPluginCall();

// The drawing contexts of the window picture, the display surface and the
// scene buffer, described afresh on every call (a surface that is not a
// 24-bit picture is described with no bits).
TarvDC WindowContext(EngineState& state);
TarvDC DisplayContext(EngineState& state);
TarvDC SceneContext(EngineState& state);

// The text result as a plug-in sees it: the current text, terminated inside
// the buffer; TakeTextResult stores what the plug-in left (up to the first
// 0 byte or the end of the buffer).
using TextResultBuffer = std::array<char, TARV_TEXT_RESULT_SIZE>;
void FillTextResult(const EngineState& state, TextResultBuffer& buffer);
void TakeTextResult(EngineState& state, TextResultBuffer& buffer);

// Splits "library/parameters" at the first "/" (no "/": no parameters).
void SplitLibraryText(std::string_view text, std::string_view& library,
                      std::string_view& parameters);

// The tarv program's own module, given to script plug-ins as their instance.
void* ProgramModule();

}  // namespace tarv
