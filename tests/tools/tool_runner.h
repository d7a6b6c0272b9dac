// Runs the author tools built beside the tarv program and collects their
// exit status and output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/archive/archive_test_support.h"
#include "tests/support/title_runner.h"

extern char** environ;

namespace tarv::testing {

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
  std::string out_path = base + ".out", err_path = base + ".err";
  std::vector<std::string> args = {program};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = ReadText(out_path);
  result.err = ReadText(err_path);
  std::error_code ec;
  fs::remove(out_path, ec);
  fs::remove(err_path, ec);
  return result;
}

}  // namespace tarv::testing
