// The fixture that runs titles in a window on a private Xvfb display
// (skipped without Xvfb), and programs started on that display.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/title_runner.h"
#include "tests/support/xvfb_display.h"

extern char** environ;

namespace tarv::testing {

class WindowBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramOnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    display_ = std::make_unique<XvfbDisplay>();
    if (display_->Name().empty()) GTEST_SKIP() << "Xvfb did not start";
  }

  // A title set up to run in a window on the private display.
  void InWindow(TestTitle& title) { RunInWindowOn(title, *display_); }

  std::unique_ptr<XvfbDisplay> display_;
};

// A program started on the display, stopped (if it still runs) when this
// goes out of scope.
class DisplayProgram {
 public:
  DisplayProgram(const std::string& display, std::vector<std::string> args) {
    std::vector<std::string> env = {"DISPLAY=" + display};
    for (char** e = environ; *e; ++e) {
      if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~DisplayProgram() {
    if (pid_ <= 0) return;
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  DisplayProgram(const DisplayProgram&) = delete;
  DisplayProgram& operator=(const DisplayProgram&) = delete;
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

}  // namespace tarv::testing
