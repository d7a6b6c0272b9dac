// The bundled demo title: it plays through headless, and in a real window
// a click advances its first page.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "tests/shell/png_reader.h"
#include "tests/support/title_runner.h"
#include "tests/support/xvfb_display.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Pixels of the text window's inside (x 24..615, y 326..463) that differ.
int TextWindowDifference(const RgbPicture& a, const RgbPicture& b) {
  int differing = 0;
  for (int y = 330; y < 460; ++y) {
    for (int x = 30; x < 610; ++x) {
      if (std::memcmp(a.At(x, y), b.At(x, y), 3) != 0) ++differing;
    }
  }
  return differing;
}

// The title screen's START plate.
constexpr const char* kStartClick = "idle\nclick 320 272\n";

// Starts from the title screen, plays the first page, a click, and the
// second page; returns the two shots.
void PlayFirstClick(TestTitle& runner, RunResult& result, RgbPicture& before, RgbPicture& after) {
  runner.SetTitleArgument(TARV_DEMO_DIR);
  fs::path shots = fs::path(runner.Folder()) / "shots";
  fs::create_directory(shots);
  result = runner.RunWithEvents(
      std::string(kStartClick) + "idle\nscreenshot before\nclick 320 240\nidle\nscreenshot after\n",
      {"--screenshot-dir", shots.string()});
  ASSERT_TRUE(ReadPng((shots / "before.png").string(), before));
  ASSERT_TRUE(ReadPng((shots / "after.png").string(), after));
}

// START, clicks for the eight waits before the choice, then one on the
// choice (first at y 336..363, second at 364..391), then clicks for the rest.
std::string ClicksThroughTheChoice(int choice_y) {
  std::string events = kStartClick;
  for (int i = 0; i < 8; ++i) events += "idle\nclick 100 350\n";
  events += "idle\nclick 100 " + std::to_string(choice_y) + "\n";
  for (int i = 0; i < 12; ++i) events += "idle\nclick 100 350\n";
  return events;
}

bool Logged(const RunResult& r, const std::string& text) {
  for (const std::string& line : r.textLog) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(Demo, PlaysThroughToTheEnd) {
  TestTitle runner;
  runner.SetTitleArgument(TARV_DEMO_DIR);
  RunResult r = runner.RunWithEvents(ClicksThroughTheChoice(350));
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_GE(r.textLog.size(), 10u);
  EXPECT_EQ(r.textLog.front(), "夕暮れの丘に、風が吹いていた。@");
  EXPECT_NE(r.textLog.back().find("Thank you for playing!"), std::string::npos);
  EXPECT_FALSE(Logged(r, "待ってる"));
}

TEST(Demo, TheSecondChoiceTakesItsBranch) {
  TestTitle runner;
  runner.SetTitleArgument(TARV_DEMO_DIR);
  RunResult r = runner.RunWithEvents(ClicksThroughTheChoice(370));
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_TRUE(Logged(r, "待ってる"));
  EXPECT_NE(r.textLog.back().find("Thank you for playing!"), std::string::npos);
}

// The right-click menu dims the screen; a second right click closes it and
// the page is as it was.
TEST(Demo, TheRightClickMenuOpensAndCloses) {
  TestTitle runner;
  runner.SetTitleArgument(TARV_DEMO_DIR);
  fs::path shots = fs::path(runner.Folder()) / "shots";
  fs::create_directory(shots);
  RunResult r = runner.RunWithEvents(
      std::string(kStartClick) +
          "idle\nscreenshot page\nrclick\nidle\nscreenshot menu\nrclick\nidle\nscreenshot back\n",
      {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  RgbPicture page, menu, back;
  ASSERT_TRUE(ReadPng((shots / "page.png").string(), page));
  ASSERT_TRUE(ReadPng((shots / "menu.png").string(), menu));
  ASSERT_TRUE(ReadPng((shots / "back.png").string(), back));
  EXPECT_GT(TextWindowDifference(page, menu), 500);
  EXPECT_EQ(TextWindowDifference(page, back), 0);
}

TEST(Demo, TheCheckerFindsNothing) {
  TestTitle runner;
  runner.SetTitleArgument(TARV_DEMO_DIR);
  RunResult r = runner.Run({"--check"});
  EXPECT_EQ(r.stdoutText, "");
  EXPECT_EQ(r.exitStatus, 0);
}

// English wraps by cells, not at spaces: each English line of the demo fits
// the text window's 23 full-width (46 half-width) cells, so no word is cut.
TEST(Demo, EnglishLinesFitTheTextWindow) {
  TestTitle runner;
  runner.SetTitleArgument(TARV_DEMO_DIR);
  RunResult r = runner.RunWithEvents(ClicksThroughTheChoice(350));
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  int english = 0;
  for (const std::string& line : r.textLog) {
    if (line.empty() || static_cast<unsigned char>(line[0]) >= 0x80) continue;
    std::string text = line;
    while (!text.empty() && (text.back() == '@' || text.back() == '\\' || text.back() == ' ')) {
      text.pop_back();
    }
    EXPECT_LE(text.size(), 46u) << line;
    ++english;
  }
  EXPECT_GE(english, 3);
}

// The title screen's plates light up under the pointer, from the hover
// sheet; QUIT ends the run, OPTION leads to the speed choices and back.
TEST(Demo, TheTitleScreenIsMadeOfPictureButtons) {
  TestTitle runner;
  runner.SetTitleArgument(TARV_DEMO_DIR);
  fs::path shots = fs::path(runner.Folder()) / "shots";
  fs::create_directory(shots);
  RunResult r = runner.RunWithEvents(
      "idle\nscreenshot title\nmove 320 328\nwait 20\nscreenshot hovered\nclick 320 328\n"
      "idle\nscreenshot options\nclick 320 410\nidle\nclick 320 384\n",
      {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_TRUE(r.textLog.empty());
  RgbPicture title, hovered, options;
  ASSERT_TRUE(ReadPng((shots / "title.png").string(), title));
  ASSERT_TRUE(ReadPng((shots / "hovered.png").string(), hovered));
  ASSERT_TRUE(ReadPng((shots / "options.png").string(), options));
  // The OPTION plate (x 220..419, y 306..349): its fill changes on hover,
  // the START plate above it does not.
  EXPECT_NE(std::memcmp(title.At(230, 315), hovered.At(230, 315), 3), 0);
  EXPECT_NE(std::memcmp(title.At(419, 349), hovered.At(419, 349), 3), 0);
  EXPECT_EQ(std::memcmp(title.At(420, 349), hovered.At(420, 349), 3), 0);
  EXPECT_EQ(std::memcmp(title.At(230, 260), hovered.At(230, 260), 3), 0);
  // The options screen has a fourth plate (BACK at y 388..431).
  EXPECT_NE(std::memcmp(title.At(230, 420), options.At(230, 420), 3), 0);
}

// OPTION, then FAST or NORMAL, then START: a second after START the fast
// text already reaches the end of the first line (x 200..400), the normal
// text does not.
TEST(Demo, TheFastOptionShowsTextAtOnce) {
  RgbPicture shots[2];
  const char* choices[2] = {"click 320 354\n", "click 320 298\n"};
  for (int i = 0; i < 2; ++i) {
    TestTitle runner;
    runner.SetTitleArgument(TARV_DEMO_DIR);
    fs::path folder = fs::path(runner.Folder()) / "shots";
    fs::create_directory(folder);
    RunResult r = runner.RunWithEvents(std::string("idle\nclick 320 328\nidle\n") + choices[i] +
                                           "idle\nclick 320 272\nwait 1000\nscreenshot early\n",
                                       {"--screenshot-dir", folder.string()});
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    ASSERT_TRUE(ReadPng((folder / "early.png").string(), shots[i]));
  }
  int differing = 0;
  for (int y = 338; y < 362; ++y) {
    for (int x = 200; x < 400; ++x) {
      if (std::memcmp(shots[0].At(x, y), shots[1].At(x, y), 3) != 0) ++differing;
    }
  }
  EXPECT_GT(differing, 200);
}

TEST(Demo, AClickShowsTheNextLine) {
  TestTitle runner;
  RunResult r;
  RgbPicture before, after;
  PlayFirstClick(runner, r, before, after);
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog.size(), 2u);
  EXPECT_GT(TextWindowDifference(before, after), 500);
}

TEST(DemoInAWindow, AClickAdvancesThePage) {
  if (!ProgramOnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  XvfbDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "Xvfb did not start";
  TestTitle runner;
  RunInWindowOn(runner, display);
  RunResult r;
  RgbPicture before, after;
  PlayFirstClick(runner, r, before, after);
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog.size(), 2u);
  EXPECT_EQ(before.width, 640);
  EXPECT_GT(TextWindowDifference(before, after), 500);
}

}  // namespace
}  // namespace tarv::testing
