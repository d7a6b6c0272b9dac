// The timed advance of animation cells in each animation mode.
#include <gtest/gtest.h>

#include "graphics/cell_animation.h"

namespace tarv {
namespace {

// Drives AdvanceCellAnimation with made-up times, so no test waits for real. Strip sets the
// animation fields with the clock at 1000, CellsShown moves the time on in equal waits, and the
// surface's cell and clock carry the state from call to call.
Surface Strip(int32_t cells, int32_t duration, int32_t mode) {
  Surface s;
  s.cellCount = cells;
  s.cellDuration = duration;
  s.animationMode = mode;
  s.animationClock = 1000;
  return s;
}

// The cells shown after each of `steps` waits of 101 ms.
std::vector<int32_t> CellsShown(Surface& s, int steps) {
  std::vector<int32_t> cells;
  uint32_t now = s.animationClock;
  for (int i = 0; i < steps; ++i) {
    // One millisecond over the 100 ms duration; an advance restarts the clock, so each wait allows
    // one step.
    now += 101;
    AdvanceCellAnimation(s, now);
    cells.push_back(s.cell);
  }
  return cells;
}

TEST(CellAnimation, LoopWrapsToTheFirstCell) {
  Surface s = Strip(3, 100, kAnimateLoop);
  EXPECT_EQ(CellsShown(s, 5), (std::vector<int32_t>{1, 2, 0, 1, 2}));
}

TEST(CellAnimation, OnceStopsOnTheLastCell) {
  Surface s = Strip(3, 100, kAnimateOnce);
  EXPECT_EQ(CellsShown(s, 4), (std::vector<int32_t>{1, 2, 2, 2}));
}

TEST(CellAnimation, BackAndForthTurnsAtBothEnds) {
  Surface s = Strip(3, 100, kAnimateBackAndForth);
  EXPECT_EQ(CellsShown(s, 6), (std::vector<int32_t>{1, 2, 1, 0, 1, 2}));
  Surface two = Strip(2, 100, kAnimateBackAndForth);
  EXPECT_EQ(CellsShown(two, 4), (std::vector<int32_t>{1, 0, 1, 0}));
}

TEST(CellAnimation, ACellAdvancesOnlyAfterItsDuration) {
  Surface s = Strip(3, 100, kAnimateLoop);
  EXPECT_FALSE(AdvanceCellAnimation(s, 1100));  // exactly the duration: not yet
  EXPECT_TRUE(AdvanceCellAnimation(s, 1101));
  EXPECT_EQ(s.animationClock, 1101u);
  EXPECT_FALSE(AdvanceCellAnimation(s, 1150));
}

TEST(CellAnimation, PerCellDurations) {
  Surface s = Strip(3, -1, kAnimateLoop);
  s.cellDurations = {10, 500, 10};
  EXPECT_TRUE(AdvanceCellAnimation(s, 1011));
  EXPECT_EQ(s.cell, 1);
  // Cell 1 has its own 500 ms, counted from 1011, so 400 is too short and 501 is enough.
  EXPECT_FALSE(AdvanceCellAnimation(s, 1011 + 400));
  EXPECT_TRUE(AdvanceCellAnimation(s, 1011 + 501));
  EXPECT_EQ(s.cell, 2);
}

TEST(CellAnimation, ByCommandNeverAdvancesInPractice) {
  Surface s = Strip(3, kCellNeverAdvances, kAnimateByCommand);
  EXPECT_FALSE(AdvanceCellAnimation(s, 1000 + 3600000));
  EXPECT_EQ(s.cell, 0);
}

TEST(CellAnimation, TheClockWrapsAround) {
  Surface s = Strip(2, 100, kAnimateLoop);
  s.animationClock = 0xFFFFFFF0u;
  // Unsigned subtraction carries the elapsed time across the wrap: 16 ms before it plus 50 after
  // is 66, while 120 gives 136.
  EXPECT_FALSE(AdvanceCellAnimation(s, 50));
  EXPECT_TRUE(AdvanceCellAnimation(s, 120));
}

TEST(CellAnimation, ACellSetBeyondTheStripIsHandled) {
  Surface s = Strip(3, -1, kAnimateBackAndForth);
  s.cellDurations = {10, 10, 10};
  s.cell = 7;  // set by a command
  EXPECT_TRUE(AdvanceCellAnimation(s, 2000));
  // Index 7 has no entry in the three durations; the test asks for some cell of the strip, not a
  // particular one.
  EXPECT_GE(s.cell, 0);
  EXPECT_LT(s.cell, 3);
}

}  // namespace
}  // namespace tarv
