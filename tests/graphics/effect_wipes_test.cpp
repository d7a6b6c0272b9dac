// Blinds, diagonal wipes and scrolls: which columns and rows are new in each
// frame, and when the frames come.
#include <gtest/gtest.h>

#include "tests/graphics/effect_fixture.h"

namespace tarv::testing {
namespace {

// Plays picture effects by type number and duration, then checks the recorded frames against the
// old and new pictures and their times against the clock. The blinds and diagonal tests work out a
// set of lines already changed and compare whole frames through ExpectOldOrNew. The scroll tests
// instead sample one row or column, because there the old picture moves too. The dirty rectangle
// in the state is the input that bounds a blind, so a test that narrows it must do so before Play.
struct BlindsCase {
  int32_t type;
  bool columns;
  bool backwards;
};

class Blinds : public EffectTest, public ::testing::WithParamInterface<BlindsCase> {};

TEST_P(Blinds, SixteenStepsOfOneLineInSixteen) {
  const BlindsCase& c = GetParam();
  Play(c.type, 1600);
  ASSERT_EQ(platform.frames.size(), 17u);  // 16 steps and the ending
  for (int32_t m = 0; m < 16; ++m) {
    EXPECT_EQ(TimeOf(m), static_cast<uint32_t>(100 * m));
    ExpectOldOrNew(
        FrameAt(m),
        [&](int32_t x, int32_t y) {
          // Phase is the line's place in its group of 16. At m = 2 a forward blind has phases 0 to
          // 2 new and a backward one 13 to 15.
          int32_t phase = (c.columns ? x : y) % 16;
          return c.backwards ? phase >= 15 - m : phase <= m;
        },
        "step");
  }
  EXPECT_EQ(TimeOf(16), 1600u);
  // The clock ends 30 ms beyond the 1600 ms the effect was given, so the pause is added to the
  // duration and not taken from it.
  EXPECT_EQ(platform.clock - start, 1630u);  // the effect pause follows
  ExpectShowsNew();
  EXPECT_TRUE(state.graphics.scene.dirty.Empty());
}

INSTANTIATE_TEST_SUITE_P(Types, Blinds,
                         ::testing::Values(BlindsCase{2, true, false}, BlindsCase{3, true, true},
                                           BlindsCase{4, false, false},
                                           BlindsCase{5, false, true}));

TEST_F(EffectTest, BlindsStayInsideTheArea) {
  // Edges are left, top, right, bottom, and all four are inclusive: columns 4 to 9, rows 2 to 5.
  // The blind counts its groups from the left edge, not from column 0.
  state.graphics.scene.dirty = {4, 2, 9, 5};
  Play(2, 160);
  // Step 0 copies column 4 only (4 + 16 is past the area), rows 2..5.
  ExpectOldOrNew(
      FrameAt(0), [](int32_t x, int32_t y) { return x == 4 && y >= 2 && y <= 5; }, "step 0");
  ExpectOldOrNew(
      platform.WindowPicture(),
      [](int32_t x, int32_t y) { return x >= 4 && x <= 9 && y >= 2 && y <= 5; }, "end");
}

struct DiagonalCase {
  int32_t type;
  bool columns;
  bool backwards;
};

class Diagonal : public EffectTest, public ::testing::WithParamInterface<DiagonalCase> {};

TEST_P(Diagonal, TwentyFourLinesTwentyThreeApartPerStep) {
  const DiagonalCase& c = GetParam();
  const int32_t w = 64, h = 48;
  // The last offset lies beyond the picture so that slanted groups can run out: 64 * 1170 / 640 -
  // 1 = 116 for columns, 48 * 1010 / 480 - 1 = 100 for rows.
  const int32_t last = c.columns ? w * 1170 / 640 - 1 : h * 1010 / 480 - 1;
  std::vector<int32_t> offsets;
  if (c.backwards) {
    // Backward runs start at the last offset itself, giving 116, 92, 68, 44, 20 for columns, and
    // not the forward list 0, 24, 48, 72, 96 reversed.
    for (int32_t off = last; off >= 0; off -= 24) offsets.push_back(off);
  } else {
    for (int32_t off = 0; off <= last; off += 24) offsets.push_back(off);
  }
  const int32_t duration = 9600;
  // Integer division sets the step: 9600 * 64 / 30720 = 20 ms for columns, 9600 * 48 / 20160 = 22
  // ms for rows.
  const uint32_t step =
      static_cast<uint32_t>(c.columns ? duration * w / 30720 : duration * h / 20160);
  Play(c.type, duration);
  ASSERT_EQ(platform.frames.size(), offsets.size() + 1);
  // Kept across steps, since lines copied earlier stay new.
  std::vector<bool> shown(c.columns ? w : h, false);
  for (size_t k = 0; k < offsets.size(); ++k) {
    for (int32_t j = 0; j < 24; ++j) {
      int32_t line = offsets[k] - 23 * j;
      if (line >= 0 && line < static_cast<int32_t>(shown.size())) shown[line] = true;
    }
    EXPECT_EQ(TimeOf(k), step * k);
    ExpectOldOrNew(
        FrameAt(k), [&](int32_t x, int32_t y) { return shown[c.columns ? x : y]; }, "step");
  }
  ExpectShowsNew();
}

INSTANTIATE_TEST_SUITE_P(Types, Diagonal,
                         ::testing::Values(DiagonalCase{6, true, false},
                                           DiagonalCase{7, true, true},
                                           DiagonalCase{8, false, false},
                                           DiagonalCase{9, false, true}));

TEST_F(EffectTest, ScrollRightPushesTheOldPictureAside) {
  Play(11, 8000);                         // step time 8000 * 64 / 51200 = 10 ms
  ASSERT_EQ(platform.frames.size(), 9u);  // 8 steps and the ending
  for (int32_t k = 0; k < 8; ++k) {
    EXPECT_EQ(TimeOf(k), static_cast<uint32_t>(10 * k));
    const int32_t fresh = 8 * (k + 1);  // columns of the new picture shown so far
    for (int32_t x = 0; x < 64; ++x) {
      // The new picture enters with its right edge first: at k = 0, column 0 shows new column 56
      // and column 8 shows old column 0.
      Pixel expected = x < fresh ? NewColour(64 - fresh + x, 5) : OldColour(x - fresh, 5);
      ASSERT_EQ(PixelAt(FrameAt(k), x, 5), expected) << k << " " << x;
    }
  }
  ExpectShowsNew();
}

TEST_F(EffectTest, ScrollLeftBringsColumnsInAtTheRight) {
  Play(12, 8000);
  // Three steps of 8 columns are done at frame 2, so column 40 shows new column 0 and column 0
  // shows old column 24.
  const int32_t k = 2, fresh = 24;
  for (int32_t x = 0; x < 64; ++x) {
    Pixel expected = x >= 64 - fresh ? NewColour(x - (64 - fresh), 9) : OldColour(x + fresh, 9);
    ASSERT_EQ(PixelAt(FrameAt(k), x, 9), expected) << x;
  }
  ExpectShowsNew();
}

TEST_F(EffectTest, ScrollDownAndUpMoveSixRowsAStep) {
  Play(13, 8000);  // 8 steps of 8000 * 48 / 38400 = 10 ms
  ASSERT_EQ(platform.frames.size(), 9u);
  EXPECT_EQ(TimeOf(7), 70u);
  for (int32_t y = 0; y < 48; ++y) {
    // Frame 1 has moved 2 * 6 = 12 rows, so row 0 shows new row 36 and row 12 shows old row 0.
    Pixel expected = y < 12 ? NewColour(3, 36 + y) : OldColour(3, y - 12);
    ASSERT_EQ(PixelAt(FrameAt(1), 3, y), expected) << y;
  }
  ExpectShowsNew();
}

TEST_F(EffectTest, ScrollUpBringsRowsInAtTheBottom) {
  Play(14, 8000);
  for (int32_t y = 0; y < 48; ++y) {
    Pixel expected = y >= 36 ? NewColour(3, y - 36) : OldColour(3, y + 12);
    ASSERT_EQ(PixelAt(FrameAt(1), 3, y), expected) << y;
  }
}

TEST_F(EffectTest, ScrollShowsTheWholeScreenEvenForASmallArea) {
  // Unlike the blinds, a scroll ignores this small area and still ends with the full new picture.
  state.graphics.scene.dirty = {1, 1, 2, 2};
  Play(11, 800);
  ExpectShowsNew();
}

}  // namespace
}  // namespace tarv::testing
