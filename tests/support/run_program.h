// Runs a program of the build and waits for it, its standard output and
// error written to files.
#pragma once

#include <string>
#include <vector>

namespace tarv::testing {

// Starts args[0] with the arguments, the current environment plus
// `extra_environment` ("NAME=value" entries, which win), and waits for it.
// Returns the exit status (128 + signal number when killed), or -1 when it
// could not be started.
int RunProgram(std::vector<std::string> args, const std::vector<std::string>& extra_environment,
               const std::string& stdout_path, const std::string& stderr_path);

}  // namespace tarv::testing
