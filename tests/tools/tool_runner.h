// Runs the author tools built beside the tarv program and collects their
// exit status and output.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/archive/archive_test_support.h"
#include "tests/support/run_program.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {

// Runs a tool that lies in the same directory as the tarv program, catches its two output streams
// in temporary files, and returns them as text together with the exit status.
struct ToolResult {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

inline ToolResult RunTool(const std::string& tool, const std::vector<std::string>& arguments) {
  namespace fs = std::filesystem;
  ToolResult result;
  std::string program = (fs::path(TarvProgram()).parent_path() / tool).string();
  std::string base =
      (fs::temp_directory_path() / ("tarv-tool-" + std::to_string(getpid()))).string();
  // Both names depend only on the process id, so parallel test processes stay apart, but two calls
  // in one process must not overlap.
  std::string out_path = base + ".out", err_path = base + ".err";
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  result.exitStatus = RunProgram(args, {}, out_path, err_path);
  result.out = ReadText(out_path);
  result.err = ReadText(err_path);
  // With an error code, a failed removal is ignored instead of throwing and spoiling the result.
  std::error_code ec;
  fs::remove(out_path, ec);
  fs::remove(err_path, ec);
  return result;
}

}  // namespace tarv::testing
