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

// Plays the first page, a click, and the second page; returns the two shots.
void PlayFirstClick(TestTitle& runner, RunResult& result, RgbPicture& before, RgbPicture& after) {
  runner.SetTitleArgument(TARV_DEMO_DIR);
  fs::path shots = fs::path(runner.Folder()) / "shots";
  fs::create_directory(shots);
  result = runner.RunWithEvents("idle\nscreenshot before\nclick 320 240\nidle\nscreenshot after\n",
                                {"--screenshot-dir", shots.string()});
  ASSERT_TRUE(ReadPng((shots / "before.png").string(), before));
  ASSERT_TRUE(ReadPng((shots / "after.png").string(), after));
}

// Clicks for the eight waits before the choice, then one on the choice
// (first at y 336..363, second at 364..391), then clicks for the rest.
std::string ClicksThroughTheChoice(int choice_y) {
  std::string events;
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
