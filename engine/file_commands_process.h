// Starting other programs (winexec) and opening documents (shell).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarv {

// Splits a command line as a Windows program splits its own: blanks separate
// arguments, double quotes group blanks into one argument (the quotes
// themselves are dropped; a doubled quote inside quotes is one quote).
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// How a program started by winexec tells the engine to go on or to end: the
// engine reads lines "continue" and "end" from the pipe whose descriptor is
// named in this environment variable (the program's exit counts as
// "continue").
inline constexpr const char* kNotifyFdVariable = "TARV_NOTIFY_FD";
inline constexpr int kNotifyFd = 3;

}  // namespace tarv
