// Bars and number displays: the rectangles they mark and where they draw.
#include <gtest/gtest.h>

#include "graphics/composition.h"
#include "graphics/overlays.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

std::array<int32_t, 4> Dirty(const EngineState& state) {
  const DirtyRect& d = state.graphics.scene.dirty;
  return {d.left, d.top, d.right, d.bottom};
}

class Overlays : public SceneTest {
 protected:
  void Compose() {
    state.graphics.scene.dirty = {};
    RefreshScene(state, nullptr);
  }
};

TEST(BarShownWidth, IsWidthTimesValueOverMaximumWithoutOverflowOrDivisionByZero) {
  struct Case {
    int32_t value, width, maximum;
    int64_t shown;
  };
  const Case cases[] = {
      {3, 10, 4, 7},                    // 30 / 4
      {0, 10, 4, 0},                    // value 0
      {3, 10, 31, 0},                   // maximum above value * width
      {3, 10, 30, 1},                   // maximum equal to value * width
      {5, 10, 0, 0},                    // maximum 0
      {5, 10, -4, 0},                   // negative maximum
      {100000, 100000, 100000, 100000}  // the product passes 32 bits
  };
  for (const Case& c : cases) {
    BarSlot bar;
    bar.value = c.value, bar.width = c.width, bar.maximum = c.maximum;
    EXPECT_EQ(BarShownWidth(bar), c.shown) << c.value << " " << c.width << " " << c.maximum;
  }
}

TEST_F(Overlays, ABarFillsItsShownWidthOverTheFilters) {
  Run("nega 1");
  state.graphics.scene.dirty = {};
  Run("bar 99,3,5,6,10,3,4,#ff8000");
  EXPECT_EQ(Dirty(state), (std::array{5, 6, 15, 9}));
  Compose();
  EXPECT_EQ(Scene(5, 6), Rgb(0xFF8000));
  EXPECT_EQ(Scene(11, 8), Rgb(0xFF8000));  // the last column and row
  EXPECT_EQ(Scene(12, 8), Rgb(0xFFFFFF));  // the inverted black background
  EXPECT_EQ(Scene(11, 9), Rgb(0xFFFFFF));
  EXPECT_EQ(Scene(4, 6), Rgb(0xFFFFFF));
}

TEST_F(Overlays, ABarMarksItsOldRectangleWhenChangedAndBarclearFreesEverySlot) {
  Run("bar 0,1,5,6,10,3,4,#ff8000");
  state.graphics.scene.dirty = {};
  Run("bar 0,1,30,20,4,2,4,#ff8000");
  EXPECT_EQ(Dirty(state), (std::array{5, 6, 34, 22}));
  Run("bar 0,0,0,0,5,5,0,#ffffff");  // maximum 0: nothing drawn
  Compose();
  EXPECT_EQ(Scene(0, 0), Rgb(0));
  Run("bar 1,1,0,0,5,5,1,#ffffff:barclear");
  EXPECT_EQ(state.graphics.overlays.bars[0].x, -1);
  EXPECT_EQ(state.graphics.overlays.bars[1].x, -1);
  Compose();
  EXPECT_EQ(Scene(0, 0), Rgb(0));
}

TEST_F(Overlays, ANumberMarksEveryCharacterItShows) {
  Run("prnum 4,1234,2,3,5,8,#ffffff");
  EXPECT_EQ(Dirty(state), (std::array{2, 3, 22, 11}));  // four characters
  state.graphics.scene.dirty = {};
  Run("prnum 4,5,2,3,5,8,#ffffff");
  EXPECT_EQ(Dirty(state), (std::array{2, 3, 22, 11}));  // the old four and the new three
  state.graphics.scene.dirty = {};
  Run("prnum 4,-1234,2,3,5,8,#ffffff");
  EXPECT_EQ(Dirty(state), (std::array{2, 3, 27, 11}));
  Run("prnumclear");
  EXPECT_EQ(state.graphics.overlays.numbers[4].x, -1);
  EXPECT_EQ(NumberText(7), "  7");
  EXPECT_EQ(NumberText(-7), " -7");
}

TEST_F(Overlays, ANumberDrawsItsDigitsOnlyInsideItsCharacterCells) {
  Run("prnum 0,1234,4,10,10,16,#ffffff");
  Compose();
  int32_t ink_in_fourth = 0, ink_outside = 0, ink = 0;
  for (int32_t y = 0; y < 48; ++y) {
    for (int32_t x = 0; x < 64; ++x) {
      if (Scene(x, y) == Rgb(0)) continue;
      ++ink;
      const bool inside = x >= 4 && x < 44 && y >= 10 && y < 26;
      if (!inside) ++ink_outside;
      if (inside && x >= 34) ++ink_in_fourth;
    }
  }
  if (ink == 0) GTEST_SKIP() << "no font draws the digits";
  EXPECT_EQ(ink_outside, 0);
  EXPECT_GT(ink_in_fourth, 0);  // the "4" beyond the three characters of %3d
  // Drawn in white over black, every byte is the coverage itself.
  for (int32_t x = 4; x < 44; ++x) {
    const Pixel p = Scene(x, 18);
    EXPECT_TRUE(p.blue == p.green && p.green == p.red) << x;
  }
}

}  // namespace
}  // namespace tarv::testing
