// The lookback screen: paging through the committed pages with the wheel,
// the keys and the markers, what it shows, and how it closes.
#include <gtest/gtest.h>

#include "tests/text/scripted_run.h"

namespace tarv::testing {
namespace {

// Cells 26 x 28 from (10, 20); 24-pixel glyphs without bold or shadow.
const char* kWindow = "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n";

// Two committed pages ("■", then "■■") and the current page "■■■" at a click wait.
const char* kPages = "■\\\n■■\\\n■■■@\n";
const char* kToTheWait = "idle\nclick\nidle\nclick\nidle\n";

std::string Title(const std::string& define, const std::string& story) {
  return FontHeader() + kWindow + define + "game\n*start\n" + story + "mov %1,1\ndefinereset\n";
}

// Which of the first three cells show lookback ink (1) or nothing (0).
std::string Cells(const ScriptedRun& run, const std::string& shot) {
  std::string cells;
  for (int k = 0; k < 3; ++k) {
    uint32_t p = run.PixelAt(22 + 26 * k, 32, shot);
    cells += p == 0xFFFF40u ? '1' : p == 0 ? '0' : '?';
  }
  return cells;
}

struct PagingCase {
  const char* name;
  const char* events;  // at the lookback, before "screenshot look"
  const char* cells;
};

class LookbackPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(LookbackPaging, ShowsThePage) {
  ScriptedRun run(std::string(kToTheWait) + "wheel up\nidle\n" + GetParam().events +
                  "wait 10\nscreenshot look\nclick 300 400\nidle\nclick\n");
  run.Run(Title("", kPages));
  EXPECT_EQ(Cells(run, "look"), GetParam().cells);
  EXPECT_EQ(run.Var(1), 1);
}

const PagingCase kPagingCases[] = {
    // The newest page first; the current page's third cell stays dark.
    {"OpensOnTheNewestPage", "", "110"},
    {"WheelForwardGoesToAnOlderPage", "wheel up\n", "100"},
    {"NoPageOlderThanTheOldest", "wheel up\nwait 10\nwheel up\n", "100"},
    {"WheelBackwardComesBack", "wheel up\nwait 10\nwheel down\n", "110"},
    {"WheelBackwardOnTheNewestDoesNothing", "wheel down\n", "110"},
    {"PageUp", "key PageUp\n", "100"},
    {"Up", "key Up\n", "100"},
    {"PageDownComesBack", "key PageUp\nwait 200\nkey PageDown\n", "110"},
    {"DownComesBack", "key Up\nwait 200\nkey Down\n", "110"},
    // The keys act at most every 125 ms: the second press comes too soon.
    {"KeysRepeatAtMostEvery125Ms", "key PageUp\nwait 50\nkey PageDown\n", "100"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LookbackPaging, ::testing::ValuesIn(kPagingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
  const char* name;
  const char* events;
};

class LookbackClosing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(LookbackClosing, BringsTheCurrentPageBack) {
  ScriptedRun run(std::string(kToTheWait) + "wheel up\nidle\n" + GetParam().events +
                  "idle\nscreenshot back\nclick\n");
  run.Run(Title("", kPages));
  EXPECT_EQ(run.PixelAt(74, 32, "back"), 0xFFFFFFu);
  EXPECT_EQ(run.Var(1), 1);
}

const CloseCase kCloseCases[] = {
    {"Click", "click 300 400\n"},
    {"RightClick", "rclick 300 400\n"},
    {"Escape", "key Escape\n"},
    {"Space", "key Space\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, LookbackClosing, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Lookback, WithoutPagesTheWaitGoesOn) {
  ScriptedRun run("idle\nwheel up\nwait 20\nscreenshot after\nclick\n");
  run.Run(Title("", "■@\n"));
  EXPECT_EQ(run.PixelAt(22, 32, "after"), 0xFFFFFFu);
  EXPECT_EQ(run.Var(1), 1);
}

TEST(Lookback, TakesTheColourOfLookbackcolor) {
  ScriptedRun run(std::string(kToTheWait) +
                  "wheel up\nidle\nscreenshot look\nclick\nidle\nclick\n");
  run.Run(Title("lookbackcolor #00ff00\n", kPages));
  EXPECT_EQ(run.PixelAt(22, 32, "look"), 0x00FF00u);
}

TEST(Lookback, ALineEndRightAfterAWrapStartsNoEmptyLine) {
  // Twenty characters fill the line; the explicit line end (br) after them
  // adds no line.
  ScriptedRun run("idle\nclick\nidle\nwheel up\nidle\nscreenshot look\nclick\nidle\nclick\n");
  run.Run(Title("", "■■■■■■■■■■■■■■■■■■■■\nbr\n■\\\n■@\n"));
  EXPECT_EQ(run.PixelAt(22, 60, "look"), 0xFFFF40u);
  EXPECT_EQ(run.PixelAt(22, 88, "look"), 0u);
}

TEST(Lookback, ALineEndStartsALine) {
  ScriptedRun run("idle\nclick\nidle\nwheel up\nidle\nscreenshot look\nclick\nidle\nclick\n");
  run.Run(Title("", "■\n■\\\n■@\n"));
  EXPECT_EQ(run.PixelAt(22, 60, "look"), 0xFFFF40u);
  EXPECT_EQ(run.PixelAt(48, 32, "look"), 0u);
}

// Marker sprites 5 (older) and 6 (newer): 20-pixel text sprites, green in
// cell 0 and red in cell 1 (hovered).
const char* kMarkers =
    "lsph 5,\":s/20,20,0;#00ff00#ff0000■\",600,20\nlsph 6,\":s/20,20,0;#00ff00#ff0000■\",600,440\n";

TEST(Lookback, MarkerSpritesShowHoverAndTurnPages) {
  ScriptedRun run(
      "idle\nclick\nidle\nclick\nidle\nclick\nidle\nwheel up\nidle\nscreenshot newest\n"
      "move 605 25\nwait 10\nscreenshot hovered\nclick 605 25\nwait 10\nmove 300 300\nwait 10\n"
      "screenshot older\nclick 605 445\nwait 10\nscreenshot newer\nclick 300 300\nidle\n"
      "screenshot closed\nclick\n");
  run.Run(Title("lookbacksp 5,6\n", std::string(kMarkers) + "■\\\n■■\\\n■■■\\\n■■■■@\n"));
  EXPECT_EQ(run.PixelAt(610, 30, "newest"), 0x00FF00u);
  EXPECT_EQ(run.PixelAt(610, 450, "newest"), 0u);  // no newer page
  EXPECT_EQ(run.PixelAt(610, 30, "hovered"), 0xFF0000u);
  EXPECT_EQ(Cells(run, "older"), "110");
  EXPECT_EQ(run.PixelAt(610, 30, "older"), 0x00FF00u);
  EXPECT_EQ(run.PixelAt(610, 450, "older"), 0x00FF00u);
  EXPECT_EQ(Cells(run, "newer"), "111");
  EXPECT_EQ(run.PixelAt(610, 30, "closed"), 0u);  // the markers are hidden again
  EXPECT_EQ(run.Var(1), 1);
}

// Marker pictures: older (highlighted red, else green) at the window's
// top-right corner, newer (highlighted blue, else yellow) at its bottom right.
TEST(Lookback, MarkerPicturesShowHoverAndTurnPages) {
  ScriptedRun run(
      "idle\nclick\nidle\nclick\nidle\nclick\nidle\nwheel up\nidle\nscreenshot newest\n"
      "move 629 10\nwait 10\nscreenshot hovered\nclick 629 10\nwait 10\nmove 300 300\nwait 10\n"
      "screenshot older\nclick 629 469\nwait 10\nscreenshot newer\nclick 300 300\nidle\n"
      "screenshot closed\nclick\n");
  run.Run(
      Title("lookbackbutton \":s/20,20,0;#ff0000■\",\":s/20,20,0;#00ff00■\","
            "\":s/20,20,0;#0000ff■\",\":s/20,20,0;#ffff00■\"\n",
            "■\\\n■■\\\n■■■\\\n■■■■@\n"));
  EXPECT_EQ(run.PixelAt(629, 10, "newest"), 0x00FF00u);
  EXPECT_EQ(run.PixelAt(629, 469, "newest"), 0u);  // no newer page
  EXPECT_EQ(run.PixelAt(629, 10, "hovered"), 0xFF0000u);
  EXPECT_EQ(Cells(run, "older"), "110");
  EXPECT_EQ(run.PixelAt(629, 10, "older"), 0x00FF00u);
  EXPECT_EQ(run.PixelAt(629, 469, "older"), 0xFFFF00u);
  EXPECT_EQ(Cells(run, "newer"), "111");
  EXPECT_EQ(run.PixelAt(629, 10, "closed"), 0u);  // the backgrounds are put back
  EXPECT_EQ(run.Var(1), 1);
}

TEST(Lookback, LookbackspChecksItsSprites) {
  ScriptedRun run("");
  EXPECT_EXIT(run.Run(Title("lookbacksp 5,1000\n", "")), ::testing::ExitedWithCode(1), "1000");
}

}  // namespace
}  // namespace tarv::testing
