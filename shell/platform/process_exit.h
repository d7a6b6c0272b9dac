// The one way out of the process: runs the registered clean-ups (text log
// flush, temporary folder removal, ...) in reverse order, then exits.
#pragma once

#include <functional>

namespace tarv::shell {

// Registers a clean-up to run at ExitProcess; returns its id for removal.
int RegisterExitCleanup(std::function<void()> cleanup);
void UnregisterExitCleanup(int id);
// Runs every clean-up once and ends the process with `code`.
[[noreturn]] void ExitProcess(int code);
// Runs every clean-up once without exiting (used on a normal return from main).
void RunExitCleanups();

}  // namespace tarv::shell
