// The in-window menu bar in a real window on a private Xvfb display: it sits
// above the picture (the window is taller by it, screenshots leave it out),
// and choosing one of its items with the pointer runs the item's command.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/png_reader.h"
#include "tests/shell/window_xvfb.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

bool IsBlack(const uint8_t* p) {
  return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

TEST_F(WindowBackend, TheMenuBarSitsAboveThePicture) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nbg #ff0000,1\nclick\nend\n");
  InWindow(title);
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  RunResult r = title.RunWithEvents("idle\nwait 300\nwindowshot window\nscreenshot picture\n",
                                    {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  RgbPicture picture, window;
  ASSERT_TRUE(ReadPng((shots / "picture.png").string(), picture));
  ASSERT_TRUE(ReadPng((shots / "window.png").string(), window));
  EXPECT_EQ(picture.width, 640);
  EXPECT_EQ(picture.height, 480);
  EXPECT_EQ(picture.At(320, 0)[0], 255);
  // The window holds the whole picture below the bar's rows of 20 pixels.
  ASSERT_EQ(window.width, 640);
  int bar = window.height - 480;
  ASSERT_GT(bar, 0);
  EXPECT_EQ(bar % 20, 0);
  for (int y : {bar, bar + 240, window.height - 1}) {
    const uint8_t* p = window.At(320, y);
    EXPECT_EQ(p[0], 255) << y;
    EXPECT_EQ(p[1], 0) << y;
  }
  // The bar is light, with dark text on it.
  const uint8_t* background = window.At(630, 2);
  EXPECT_GT(background[0], 200);
  int dark = 0;
  for (int x = 0; x < 200; ++x) dark += window.At(x, 10)[0] < 100 ? 1 : 0;
  EXPECT_GT(dark, 5);
  EXPECT_FALSE(IsBlack(window.At(5, bar - 1)));
}

TEST_F(WindowBackend, ChoosingAMenuItemRunsItsCommand) {
  if (!ProgramOnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TestTitle title;
  // The story waits until it runs in full screen.
  title.Script(
      "*define\ncaption \"tarvmenutest\"\ngame\n*start\n*loop\nisfull %0\n"
      "if %0==1 goto *done\nwait 20\ngoto *loop\n*done\nＡ\nend\n");
  InWindow(title);
  // Open the first popup (画面) and choose its first item (フルスクリーン).
  DisplayProgram pointer(
      display_->Name(),
      {"xdotool",   "search",   "--sync", "--name", "tarvmenutest", "sleep", "1",     "mousemove",
       "--window",  "%1",       "25",     "10",     "click",        "1",     "sleep", "0.5",
       "mousemove", "--window", "%1",     "45",     "30",           "click", "1"});
  ASSERT_TRUE(pointer.Started());
  // Without the command the run ends at the quit event.
  RunResult r = title.RunWithEvents("wait 15000\nquit\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

}  // namespace
}  // namespace tarv::testing

namespace tarv::testing {
namespace {

// F10, or Alt alone, opens the first menu (画面) with its first item
// (フルスクリーン) highlighted; the arrows move and Enter chooses: the story,
// waiting for full screen, goes on when フルスクリーン is chosen.
TEST_F(WindowBackend, TheKeyboardOpensTheMenuAndChoosesAnItem) {
  struct Case {
    const char* name;
    const char* keys;
    bool chosen;
  };
  const Case cases[] = {
      {"F10, Enter", "key F10\nkey Return\n", true},
      {"Alt alone, Down, Up, Enter", "key Alt\nkey Down\nkey Up\nkey Return\n", true},
      {"F10, Down, Enter: the next item", "key F10\nkey Down\nkey Return\n", false},
      {"F10, Escape", "key F10\nkey Escape\nkey Return\n", false},
      {"Alt with Ctrl is no menu", "key Ctrl down\nkey Alt\nkey Ctrl up\nkey Return\n", false},
      {"Alt with Ctrl down and up between", "key Alt down\nkey Ctrl\nkey Alt up\nkey Return\n",
       false},
  };
  for (const Case& c : cases) {
    TestTitle title;
    title.Script(
        "*define\ngame\n*start\n*loop\nisfull %0\nif %0==1 goto *done\nwait 20\ngoto *loop\n"
        "*done\nＡ\nend\n");
    InWindow(title);
    // Without the command the run ends at the quit event.
    // The keys come 300 ms apart: the engine opens the menu when it takes
    // F10 (or Alt) from its queue, and the next keys go to the open menu.
    std::string events = "wait 1500\n";
    for (std::string_view keys = c.keys; !keys.empty();) {
      size_t end = keys.find('\n');
      events += std::string(keys.substr(0, end + 1)) + "wait 300\n";
      keys.remove_prefix(end + 1);
    }
    RunResult r = title.RunWithEvents(events + "wait 1200\nquit\n");
    EXPECT_EQ(r.exitStatus, 0) << c.name << r.stderrText;
    EXPECT_EQ(r.textLog, c.chosen ? std::vector<std::string>{"Ａ"} : std::vector<std::string>{})
        << c.name;
  }
}

}  // namespace
}  // namespace tarv::testing

namespace tarv::testing {
namespace {

// With a menu open, moving the pointer to the next entry of the bar opens
// that menu instead (画面 to フォント), without a click.
TEST_F(WindowBackend, MovingAlongTheBarSwitchesTheOpenMenu) {
  if (!ProgramOnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TestTitle title;
  title.Script(
      "*define\ncaption \"tarvhovertest\"\ngame\n*start\nbg #ff0000,1\n*loop\nclick\ngoto "
      "*loop\n");
  InWindow(title);
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  DisplayProgram pointer(display_->Name(),
                         {"xdotool", "search",    "--sync",    "--name",    "tarvhovertest",
                          "sleep",   "1",         "mousemove", "--window",  "%1",
                          "25",      "10",        "click",     "1",         "sleep",
                          "0.3",     "mousemove", "--window",  "%1",        "60",
                          "10",      "sleep",     "0.1",       "mousemove", "--window",
                          "%1",      "90",        "10"});
  ASSERT_TRUE(pointer.Started());
  RunResult r = title.RunWithEvents("wait 5000\nwindowshot switched\nquit\n",
                                    {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  RgbPicture window;
  ASSERT_TRUE(ReadPng((shots / "switched.png").string(), window));
  // フォント's popup hangs below its entry (from x 52), light over the
  // picture; 画面's (from x 4) is closed.
  const uint8_t* fonts = window.At(110, 55);
  EXPECT_GT(fonts[1], 200) << "no popup below フォント";
  const uint8_t* screen = window.At(20, 55);
  EXPECT_EQ(screen[0], 255);
  EXPECT_EQ(screen[1], 0);
}

}  // namespace
}  // namespace tarv::testing
