// The debug window for script authors: the trace of every command executed
// with the values it read, the step pause, "debuglog.txt", and the numeric
// variable setter of the version entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/values_trace.h"
#include "shell/platform/message_queue.h"

namespace tarv {

// createdebugwindow and the "d" key: opens the window once (tracing on).
void OpenDebugWindow(EngineState& state);
// Closes it (tracing off).
void CloseDebugWindow(EngineState& state);
// A Dialog message for the open debug window (its step box, its close
// box); false when the window is closed.
bool ApplyDebugWindowInput(EngineState& state, const shell::Message& message);

// The file number and the line within that file of a script offset, from
// the line index (built once per loaded script).
struct TraceLocation {
  int32_t file = 0;
  int32_t line = 0;       // counted from 1
  int32_t lineStart = 0;  // offset of the first byte of the line
  int32_t lineEnd = 0;    // offset of its line feed (or the end of the script)
};
TraceLocation LocateForTrace(EngineState& state, int32_t offset);

// The trace lines; called only while the window is open.
void TraceCommandLine(EngineState& state, std::string_view name);
void TraceValueAccess(EngineState& state, ValueRead kind, int32_t number, int32_t value,
                      std::string_view text);
// After each command: with the step box checked, waits for the player to
// close the step message box.
void StepPause(EngineState& state);

// The version entry with the debug aid: two number inputs, a variable
// number and its new value.
void RunVariableSetter(EngineState& state);

}  // namespace tarv
