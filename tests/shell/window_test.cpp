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
#include "tests/support/xvfb_display.h"

extern char** environ;

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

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
