// The window backend in a real window: a private Xvfb display, a small
// title played with an event file on the real clock. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/png_reader.h"
#include "tests/shell/window_xvfb.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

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

// A cursor picture of 2 x 2 pixels (24-bit colours and the one-bit mask).
std::string TinyCursor() {
  std::string o = {0, 0, 2, 0, 1, 0, 2, 2, 0, 0, 1, 0, 0, 0, 64, 0, 0, 0, 22, 0, 0, 0};
  const char header[40] = {40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 24, 0};
  o.append(header, sizeof header);
  o.append(16, '\x7f');  // the colour rows
  o.append(8, '\0');     // the mask: all opaque
  return o;
}

TEST_F(WindowBackend, MousecursorSetsAndClearsThePointerPicture) {
  TestTitle title;
  title.WriteBytes("hand.cur", TinyCursor());
  title.Script(
      "*define\ngame\n*start\nmousecursor \"hand.cur\"\nＡ\nclick\nmousecursor off\nＢ\nend\n");
  InWindow(title);
  RunResult r = title.RunWithEvents("idle\nmove 10 10\nclick 20 20\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"Ａ", "Ｂ"}));
}

}  // namespace
}  // namespace tarv::testing
