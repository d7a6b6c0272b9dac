// Message pumping for the engine's waits, and the window procedure that
// records input from the platform's message queue.
#pragma once

#include "engine/engine_state.h"
#include "shell/platform/message_queue.h"

namespace tarv {

// Sleep 2 ms, then handle one message if there is one; true when there was one.
bool PumpOneWithPause(EngineState& state);
// Handle one message; when there is none, sleep 5 ms; true when there was one.
bool PumpOneSleepWhenIdle(EngineState& state);
// Handle one message if there is one, without sleeping.
bool PumpOneNoSleep(EngineState& state);
// Handles every pending message without sleeping.
void PumpAllPending(EngineState& state);

// The window procedure: records clicks, characters, wheel and position, runs
// the timer housekeeping and the menu commands.
void HandleWindowMessage(EngineState& state, const shell::Message& message);

// Ctrl (with `ctrlalt`: Ctrl and Alt) held while the window has focus.
bool SkipKeyHeld(const EngineState& state);

// Asks the close question; on yes sets quitRequested.
void RequestClose(EngineState& state);

}  // namespace tarv
