// Cell animation over virtual time: the advance rule of each animation
// mode, the periodic update that shows changes at once, and spwait.
#include <gtest/gtest.h>

#include "graphics/animation.h"
#include "graphics/cell_animation.h"
#include "graphics/composition.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

// Three cells of 2 x 2 pixels in colours 0x000010, 0x000020, 0x000030.
Surface ThreeCells(int32_t duration, int32_t mode) {
  Surface s = MakePicture(6, 2, [](int32_t x, int32_t) { return Rgb(0x10u * (x / 2 + 1)); });
  s.cellCount = 3;
  s.cellDuration = duration;
  s.animationMode = mode;
  return s;
}

// The cells shown at each ms from 1 to `until` when advanced every ms.
std::vector<int32_t> CellsOver(Surface s, uint32_t until) {
  std::vector<int32_t> cells;
  for (uint32_t t = 1; t <= until; ++t) {
    AdvanceCellAnimation(s, t);
    if (cells.empty() || cells.back() != s.cell) cells.push_back(s.cell);
  }
  return cells;
}

TEST(CellAnimation, ModesLoopStopAndSwing) {
  EXPECT_EQ(CellsOver(ThreeCells(100, 0), 450), (std::vector<int32_t>{0, 1, 2, 0, 1}));
  EXPECT_EQ(CellsOver(ThreeCells(100, 1), 450), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(CellsOver(ThreeCells(100, 2), 650), (std::vector<int32_t>{0, 1, 2, 1, 0, 1, 2}));
}

TEST(CellAnimation, AdvancesOnlyAfterMoreThanTheDuration) {
  Surface s = ThreeCells(100, 0);
  EXPECT_FALSE(AdvanceCellAnimation(s, 100));
  EXPECT_TRUE(AdvanceCellAnimation(s, 101));
  EXPECT_EQ(s.cell, 1);
  EXPECT_EQ(s.animationClock, 101u);
  EXPECT_FALSE(AdvanceCellAnimation(s, 201));
  EXPECT_TRUE(AdvanceCellAnimation(s, 202));
}

TEST(CellAnimation, PerCellDurationsAndPlayOnceEnd) {
  Surface s = ThreeCells(-1, 1);
  s.cellDurations = {10, 50, 5};
  EXPECT_TRUE(AdvanceCellAnimation(s, 11));
  EXPECT_FALSE(AdvanceCellAnimation(s, 61));
  EXPECT_TRUE(AdvanceCellAnimation(s, 62));
  EXPECT_EQ(s.cell, 2);
  EXPECT_FALSE(AdvanceCellAnimation(s, 1000));  // the last cell stays without a redraw
  EXPECT_EQ(s.cell, 2);
  Surface manual = ThreeCells(16777215, 3);
  EXPECT_FALSE(AdvanceCellAnimation(manual, 100000));
}

class SceneAnimation : public SceneTest {};

TEST_F(SceneAnimation, VisibleSpritesAdvanceAndAreShownAtOnce) {
  Surface cells = ThreeCells(100, 0);
  cells.animationClock = platform.clock;
  PutSprite(5, std::move(cells), 10, 10);
  Surface hidden = ThreeCells(100, 0);
  hidden.animationClock = platform.clock;
  PutSprite(6, std::move(hidden), 20, 10, 0);
  RefreshScene(state, nullptr);
  platform.Sleep(101);
  UpdateAnimations(state);
  EXPECT_EQ(Window(10, 10), Rgb(0x20));
  EXPECT_EQ(state.graphics.scene.sprites[6].surface.cell, 0);
  EXPECT_TRUE(state.graphics.scene.dirty.Empty());
  ASSERT_EQ(platform.frames.size(), 1u);
  UpdateAnimations(state);  // nothing changed: no frame
  EXPECT_EQ(platform.frames.size(), 1u);
}

TEST_F(SceneAnimation, StandingPicturesAdvanceToo) {
  Surface cells = ThreeCells(30, 0);
  cells.animationClock = platform.clock;
  PutStanding(2, std::move(cells), 0, 0);
  WaitWithAnimations(state, 70);
  EXPECT_EQ(state.graphics.scene.standing[2].surface.cell, 2);
  EXPECT_EQ(Window(1, 1), Rgb(0x30));
}

TEST_F(SceneAnimation, SpwaitWaitsForTheLastCellAndItsDuration) {
  Surface cells = ThreeCells(100, 0);
  cells.animationClock = platform.clock;
  PutSprite(7, std::move(cells), 0, 0);
  const uint32_t t0 = platform.clock;
  Run("spwait 7");
  // Cell 1 at 101, cell 2 at 202, then cell 2's 100 ms; the next step is at once.
  EXPECT_EQ(platform.clock - t0, 302u);
  const Surface& s = state.graphics.scene.sprites[7].surface;
  EXPECT_EQ(s.cell, 2);
  EXPECT_EQ(s.cellDuration, 100);
  EXPECT_EQ(s.animationClock, 0u);
}

TEST_F(SceneAnimation, SpwaitReturnsAtOnceForSpritesThatNeverEnd) {
  PutSprite(1, ThreeCells(16777215, 3), 0, 0);
  PutSprite(2, SolidPicture(2, 2, 0), 0, 0);
  PutSprite(3, ThreeCells(100, 0), 0, 0, 0);
  const uint32_t t0 = platform.clock;
  Run("spwait 1:spwait 2:spwait 3:spwait 4");
  EXPECT_EQ(platform.clock, t0);
}

}  // namespace
}  // namespace tarv::testing
