// Message pumping for the engine's waits, and the window procedure that
// records input from the platform's message queue.
#pragma once

#include "engine/engine_state.h"
#include "shell/platform/menu_commands.h"
#include "shell/platform/message_queue.h"

namespace tarv {

// Each pump operation handles at most one message; when it handled one and
// `taken` is given, the message is copied there.

// Sleep 2 ms, then handle one message if there is one; true when there was one.
bool PumpOneWithPause(EngineState& state, shell::Message* taken = nullptr);
// Handle one message; when there is none, sleep 5 ms; true when there was one.
bool PumpOneSleepWhenIdle(EngineState& state, shell::Message* taken = nullptr);
// Handle one message if there is one, without sleeping.
bool PumpOneNoSleep(EngineState& state, shell::Message* taken = nullptr);
// Handles every pending message without sleeping.
void PumpAllPending(EngineState& state);

// The window procedure: records clicks, characters, wheel and position, runs
// the timer housekeeping and the menu commands.
void HandleWindowMessage(EngineState& state, const shell::Message& message);

// Runs one window-menu command (posted by the menu bar, the accelerator,
// the "n" key or the engine itself).
void HandleMenuCommand(EngineState& state, int32_t command);

// Ctrl (with `ctrlalt`: Ctrl and Alt) held while the window has focus.
bool SkipKeyHeld(const EngineState& state);

// Asks the close question; on yes quits (QuitEngine).
void RequestClose(EngineState& state);
// The orderly quit: every wait ends, the story loop returns and the process
// ends through its usual path.
void QuitEngine(EngineState& state);

}  // namespace tarv
