// The window backend in a real window: a private Xvfb display, a small
// title played with an event file on the real clock. Skipped without Xvfb.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/shell/png_reader.h"
#include "tests/support/title_runner.h"

extern char** environ;

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

bool ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// An Xvfb server on a display number it picks itself, stopped at the end.
class XvfbDisplay {
 public:
  XvfbDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd_text = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb",        "-displayfd", fd_text, "-screen", "0",
                                     "1024x768x24", "-nolisten",  "tcp",   "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    bool started = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (!started) {
      pid_ = -1;
      close(fds[0]);
      return;
    }
    // Xvfb writes the display number once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 30000) > 0) {
      char c;
      if (read(fds[0], &c, 1) != 1 || c == '\n') break;
      number.push_back(c);
    }
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~XvfbDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

class WindowBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ProgramOnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    display_ = std::make_unique<XvfbDisplay>();
    if (display_->Name().empty()) GTEST_SKIP() << "Xvfb did not start";
  }

  // A title set up to run in a window on the private display.
  void InWindow(TestTitle& title) {
    title.UseWindowBackend();
    title.SetEnvironment("DISPLAY=" + display_->Name());
    title.SetEnvironment("SDL_VIDEODRIVER=x11");
    title.SetEnvironment("WAYLAND_DISPLAY=");
  }

  std::unique_ptr<XvfbDisplay> display_;
};

TEST_F(WindowBackend, PlaysATitleWithScriptedInputAndScreenshots) {
  TestTitle title;
  title.Script(";mode800\n*define\ngame\n*start\nＡ\nclick\nＢ\nclick\nＣ\nclick\nＤ\nend\n");
  InWindow(title);
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  RunResult r = title.RunWithEvents("idle\nscreenshot first\nclick 400 300\nidle\nkey Return\n",
                                    {"--screenshot-dir", shots.string()});
  // The third click wait finds the events used up.
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"Ａ", "Ｂ", "Ｃ"}));
  RgbPicture picture;
  ASSERT_TRUE(ReadPng((shots / "first.png").string(), picture));
  EXPECT_EQ(picture.width, 800);
  EXPECT_EQ(picture.height, 600);
}

TEST_F(WindowBackend, QuitClosesTheWindowAfterTheConfirmation) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nＡ\n*loop\nwait 20\ngoto *loop\n");
  InWindow(title);
  RunResult r = title.RunWithEvents("wait 1000\nquit\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find("終了しますか？"), std::string::npos) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

}  // namespace
}  // namespace tarv::testing
