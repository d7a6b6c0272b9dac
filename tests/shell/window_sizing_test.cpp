// The window's size in a real window on a private Xvfb display (no window
// manager runs there): the size the player gives the window stays, the
// window opens where the player left it for that title, and full screen
// (F11) covers the display although no window manager resizes the window.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "shell/platform/window_geometry.h"
#include "tests/shell/png_reader.h"
#include "tests/shell/window_xvfb.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Plays small titles in a real window and measures the screenshots they leave, next to two tests
// that check the geometry text and the start scale without a window. The window tests write a
// script into a title folder, bind it to the private display with InWindow(), run it with a list
// of events and read the PNG files back. This script fills the picture with pure red and then
// waits for clicks for good, so a pixel tells picture from border, and the run ends through the
// quit event.
constexpr const char* kClickLoop =
    "*define\ncaption \"tarvsizetest\"\ngame\n*start\nbg #ff0000,1\n*loop\nclick\ngoto *loop\n";

// The match is exact, so a pixel blended with a border at a scaled edge does not pass as red. The
// pointer must have three bytes behind it.
bool IsRed(const uint8_t* p) {
  return p[0] == 255 && p[1] == 0 && p[2] == 0;
}

// The geometry file the title would use, written as the engine writes it.
void Remember(const TestTitle& title, const shell::WindowGeometry& g) {
  // The environment and the current folder belong to the whole process, so both are changed just
  // for the save and then put back. The old value is copied into a string because setenv may
  // invalidate the pointer getenv returned. A variable that was set but empty ends up unset.
  std::string old_state = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
  fs::path old_folder = fs::current_path();
  setenv("XDG_STATE_HOME", (title.Folder() + "/.state").c_str(), 1);
  fs::current_path(title.Folder());
  ASSERT_TRUE(shell::SaveWindowGeometry(g));
  fs::current_path(old_folder);
  if (old_state.empty()) {
    unsetenv("XDG_STATE_HOME");
  } else {
    setenv("XDG_STATE_HOME", old_state.c_str(), 1);
  }
}

TEST(WindowGeometryFile, ReadsWhatItWritesAndRefusesNonsense) {
  shell::WindowGeometry g{800, 600, -20, 35, 1600, 1240};
  std::optional<shell::WindowGeometry> back = shell::ParseWindowGeometry(FormatWindowGeometry(g));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x, -20);
  EXPECT_EQ(back->height, 1240);
  // In turn: nothing at all, no window line, a width of 0, a negative height, a width far too
  // large, and text after the last number.
  for (const char* bad :
       {"", "screen 640 480\n", "screen 640 480\nwindow 0 0 0 540\n",
        "screen 640 480\nwindow 0 0 640 -1\n", "screen 640 480\nwindow 0 0 99999 540\n",
        "screen 640 480\nwindow 0 0 640 540 extra\n"}) {
    EXPECT_FALSE(shell::ParseWindowGeometry(bad)) << bad;
  }
}

TEST(WindowStartScale, AWholeMultipleForTheDensityThatFits) {
  struct Case {
    float dpi;
    int usable_w, usable_h;
    int scale;
  };
  // The density is divided by 96 and rounded, with 1 as the least: 143 gives 1 and 144 (1.5) gives
  // 2. The scale then drops until the picture fits: at 288 dpi, three times 640x480 needs exactly
  // 1920x1440, so a usable width of 1919 leaves 2.
  const Case cases[] = {
      {96, 1920, 1080, 1},  {0, 1920, 1080, 1},   {143, 3840, 2160, 1},
      {144, 3840, 2160, 2}, {192, 3840, 2160, 2}, {288, 3840, 2160, 3},
      {288, 1920, 1440, 3}, {288, 1919, 1440, 2}, {192, 1279, 2160, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shell::StartScale(c.dpi, 640, 480, c.usable_w, c.usable_h), c.scale)
        << c.dpi << " dpi, " << c.usable_w << "x" << c.usable_h;
  }
}

TEST_F(WindowBackend, TheWindowKeepsTheSizeThePlayerGaveIt) {
  if (!ProgramOnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  struct Size {
    int w, h;
  };
  // Narrow: the menu bar wraps to more rows; wide: fewer than at 640.
  for (Size size : {Size{320, 260}, Size{900, 700}}) {
    TestTitle title;
    title.Script(kClickLoop);
    InWindow(title);
    fs::path shots = fs::path(title.Folder()) / "shots";
    fs::create_directory(shots);
    // Started before the title, because the run below blocks until the title quits. The search
    // waits for a window with the script's caption and then resizes it, while the 6000 ms wait in
    // the events leaves time for that before the shot.
    DisplayProgram resize(display_->Name(),
                          {"xdotool", "search", "--sync", "--name", "tarvsizetest", "windowsize",
                           "--sync", "%1", std::to_string(size.w), std::to_string(size.h)});
    ASSERT_TRUE(resize.Started());
    RunResult r = title.RunWithEvents("wait 6000\nwindowshot resized\nquit\n",
                                      {"--screenshot-dir", shots.string()});
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    RgbPicture window;
    ASSERT_TRUE(ReadPng((shots / "resized.png").string(), window));
    // These stop the test on a mismatch, since the points sampled below are computed from the
    // expected size and could lie outside a smaller picture.
    ASSERT_EQ(window.width, size.w);
    ASSERT_EQ(window.height, size.h);
    // The picture fills what the bar leaves, down to the bottom or across.
    EXPECT_TRUE(IsRed(window.At(size.w / 2, size.h - 2)) || IsRed(window.At(1, size.h / 2)));

    // The next start opens at that size.
    RunResult again = title.RunWithEvents("idle\nwindowshot reopened\nquit\n",
                                          {"--screenshot-dir", shots.string()});
    EXPECT_EQ(again.exitStatus, 0) << again.stderrText;
    RgbPicture reopened;
    ASSERT_TRUE(ReadPng((shots / "reopened.png").string(), reopened));
    EXPECT_EQ(reopened.width, size.w);
    EXPECT_EQ(reopened.height, size.h);
  }
}

TEST_F(WindowBackend, TheWindowOpensWhereItWasLeftForTheSameScreenSize) {
  struct Case {
    const char* name;
    shell::WindowGeometry remembered;
    int w, h;  // the window that opens
  };
  // A remembered size counts only if the title's screen size is the same: the one left at 800x600
  // is dropped for the default 640x520, which is the 480 rows of the picture and 40 above it. A
  // position off the display does not cost the window its size.
  const Case cases[] = {
      {"remembered", {640, 480, 10, 10, 700, 600}, 700, 600},
      {"left at another screen size", {800, 600, 10, 10, 700, 600}, 640, 520},
      {"off every display", {640, 480, 5000, 5000, 500, 400}, 500, 400},
  };
  for (const Case& c : cases) {
    TestTitle title;
    title.Script(kClickLoop);
    InWindow(title);
    Remember(title, c.remembered);
    fs::path shots = fs::path(title.Folder()) / "shots";
    fs::create_directory(shots);
    RunResult r = title.RunWithEvents("idle\nwindowshot opened\nquit\n",
                                      {"--screenshot-dir", shots.string()});
    EXPECT_EQ(r.exitStatus, 0) << c.name << r.stderrText;
    RgbPicture window;
    ASSERT_TRUE(ReadPng((shots / "opened.png").string(), window)) << c.name;
    EXPECT_EQ(window.width, c.w) << c.name;
    EXPECT_EQ(window.height, c.h) << c.name;
  }
}

TEST_F(WindowBackend, F11CoversTheDisplayWithoutAWindowManager) {
  TestTitle title;
  title.Script(kClickLoop);
  InWindow(title);
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  RunResult r = title.RunWithEvents(
      "idle\nwindowshot window\nkey F11\nidle\nwait 500\nwindowshot full\nkey F11\nidle\nwait "
      "500\nwindowshot back\nquit\n",
      {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  RgbPicture window, full, back;
  ASSERT_TRUE(ReadPng((shots / "window.png").string(), window));
  ASSERT_TRUE(ReadPng((shots / "full.png").string(), full));
  ASSERT_TRUE(ReadPng((shots / "back.png").string(), back));
  // The display of the test server is 1024x768: the 640x480 picture scales
  // to cover it, corners included.
  EXPECT_EQ(full.width, 1024);
  EXPECT_EQ(full.height, 768);
  // Both 1024/640 and 768/480 are 1.6, so the scaled picture has no border on either side and its
  // last pixel is (1023, 767).
  for (auto [x, y] : {std::pair{1023, 767}, std::pair{0, 767}, std::pair{1023, 100}}) {
    EXPECT_TRUE(IsRed(full.At(x, y))) << x << "," << y;
  }
  // Back in the window at its old size.
  EXPECT_EQ(back.width, window.width);
  EXPECT_EQ(back.height, window.height);
}

}  // namespace
}  // namespace tarv::testing

namespace tarv::testing {
namespace {

TEST_F(WindowBackend, TheSharpFilterShowsWholeMultiplesOnly) {
  TestTitle title;
  title.Script(kClickLoop);
  InWindow(title);
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  RunResult r = title.RunWithEvents(
      "idle\nkey F11\nidle\nwait 500\nmenu 40041\nidle\nwindowshot sharp\nmenu 40040\nidle\n"
      "windowshot smooth\nquit\n",
      {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  RgbPicture sharp, smooth;
  ASSERT_TRUE(ReadPng((shots / "sharp.png").string(), sharp));
  ASSERT_TRUE(ReadPng((shots / "smooth.png").string(), smooth));
  ASSERT_EQ(sharp.width, 1024);
  // The borders are (1024-640)/2 = 192 and (768-480)/2 = 144, so the last red pixel is (831, 623).
  // The cases sample both corners of the picture and the pixel just outside each of its four
  // edges.
  ASSERT_EQ(sharp.height, 768);
  // 640x480 fits 1024x768 once: centred at (192,144), its edges exact.
  const std::tuple<int, int, bool> sharp_cases[] = {
      {192, 144, true},  {831, 623, true},  {191, 400, false},  {832, 400, false},
      {500, 143, false}, {500, 624, false}, {1023, 767, false},
  };
  for (auto [x, y, red] : sharp_cases) {
    EXPECT_EQ(IsRed(sharp.At(x, y)), red) << x << "," << y;
  }
  EXPECT_TRUE(IsRed(smooth.At(1023, 767)));
}

}  // namespace
}  // namespace tarv::testing

namespace tarv::testing {
namespace {

TEST_F(WindowBackend, AutoModeShowsItsSignWhileOn) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nbg #ff0000,1\n*loop\nＡ@\ngoto *loop\n");
  InWindow(title);
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  RunResult r = title.RunWithEvents(
      "idle\nwindowshot before\nmenu 40019\nwait 400\nwindowshot auto\nclick 320 240\nidle\n"
      "wait 100\nwindowshot after\nquit\n",
      {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  RgbPicture before, on, after;
  ASSERT_TRUE(ReadPng((shots / "before.png").string(), before));
  ASSERT_TRUE(ReadPng((shots / "auto.png").string(), on));
  ASSERT_TRUE(ReadPng((shots / "after.png").string(), after));
  // The rows above the 480 of the picture belong to the menu bar, and their number is derived from
  // the shot rather than assumed.
  int bar = before.height - 480;
  // The sign: a dark label in the picture's top right corner, with light text.
  auto dark_pixels = [&](const RgbPicture& p) {
    int dark = 0;
    for (int y = bar + 2; y < bar + 30; ++y) {
      // Channel 0 is red, which is 255 on the background, and light text is high in it too, so
      // just the dark label is counted. The area is 78 by 28 pixels, 2184 in all, of which more
      // than 200 must be dark.
      for (int x = 560; x < 638; ++x) dark += p.At(x, y)[0] < 128 ? 1 : 0;
    }
    return dark;
  };
  EXPECT_EQ(dark_pixels(before), 0);
  EXPECT_GT(dark_pixels(on), 200);
  EXPECT_EQ(dark_pixels(after), 0);
}

}  // namespace
}  // namespace tarv::testing
