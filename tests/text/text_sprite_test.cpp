// Text drawn into pictures: text sprite cells and masks, the sprite font,
// styles, text blocks; and DrawString on the window grid.
#include <gtest/gtest.h>

#include "shell/platform/encoding.h"
#include "tests/text/text_fixture.h"
#include "text/draw_string.h"
#include "text/text_sprite.h"

namespace tarv::testing {
namespace {

// An engine with the test font and a 24-pixel window, not yet running.
class TextPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Run(FontHeader() +
            "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\ngame\n*start\n"
            "definereset\n");
  }
  uint64_t Ink(const Surface& s, int32_t left, int32_t right, bool mask) {
    uint64_t sum = 0;
    for (int32_t y = 0; y < s.height; ++y) {
      const uint8_t* row = s.Row(y);
      for (int32_t x = left; x < right; ++x) sum += mask ? 255 - row[3 * x] : row[3 * x + 2];
    }
    return sum;
  }
  TextRun run;
};

TEST_F(TextPictures, OneCellPerColourEachWithItsMask) {
  Surface picture;
  std::string text = shell::Sjis("あい");
  ASSERT_TRUE(BuildTextSpritePicture(run.state, picture, {0xFF0000, 0x00FF00, 0x0000FF}, text,
                                     false, 0, 0, 0, -1));
  // Cell: 4 bytes * 26 / 2 = 52, no shadow, no bold; three colours.
  EXPECT_EQ(picture.width, 3 * 2 * 52);
  EXPECT_EQ(picture.height, 24);
  EXPECT_GT(Ink(picture, 0, 52, false), 0u);     // red text
  EXPECT_GT(Ink(picture, 52, 104, true), 0u);    // its mask
  EXPECT_EQ(Ink(picture, 104, 156, false), 0u);  // green cell has no red
  // Mask halves are white where there is no text.
  EXPECT_EQ(picture.Row(0)[3 * 52], 255);
}

TEST_F(TextPictures, ShadowWidensTheCellByOnePixel) {
  run.state.text.window.shadow = 1;
  Surface picture;
  ASSERT_TRUE(BuildTextSpritePicture(run.state, picture, {0xFFFFFF}, shell::Sjis("あ"), true, 20,
                                     22, 24, 0));
  EXPECT_EQ(picture.width, 2 * (2 * 24 / 2 + 1));
  EXPECT_EQ(picture.height, 22);
}

TEST_F(TextPictures, OutlinedStyleAddsTwoPixelsEachWay) {
  Surface picture;
  ASSERT_TRUE(BuildTextSpritePicture(run.state, picture, {0xFFFFFF}, shell::Sjis("あ"), true, 20,
                                     20, 20, 2));
  EXPECT_EQ(picture.width, 2 * 22);
  EXPECT_EQ(picture.height, 22);
}

TEST_F(TextPictures, PlainStyleWritesOnlyFullColour) {
  Surface picture;
  ASSERT_TRUE(BuildTextSpritePicture(run.state, picture, {0x00FF00}, shell::Sjis("漢"), true, 24,
                                     24, 24, 1));
  bool any = false;
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 24; ++x) {
      const uint8_t* p = picture.Row(y) + 3 * x;
      ASSERT_TRUE(p[1] == 0 || p[1] == 255);
      any |= p[1] == 255;
    }
  EXPECT_TRUE(any);
}

TEST_F(TextPictures, TextBlockWrapsAtTheWindowColumns) {
  run.state.text.lineWidthChars = 3;
  Surface picture;
  ASSERT_EQ(CreateSurface(picture, 100, 100), SurfaceResult::Ok);
  RenderTextBlock(run.state, ViewOf(picture), {0, 0, 100, 100}, shell::Sjis("あいうえ"), 0xFFFFFF,
                  true);
  auto ink = [&](int32_t x0, int32_t y0) {
    uint64_t sum = 0;
    for (int32_t y = y0; y < y0 + 24; ++y)
      for (int32_t x = x0; x < x0 + 24; ++x) sum += 255 - picture.Row(y)[3 * x];
    return sum;
  };
  EXPECT_GT(ink(0, 0), 0u);
  EXPECT_GT(ink(52, 0), 0u);
  EXPECT_GT(ink(0, 28), 0u);  // "え" on the second line
  EXPECT_EQ(ink(26, 28), 0u);
}

TEST_F(TextPictures, TextBlockDrawsRubyAboveItsBase) {
  run.state.text.rubyOn = 1;
  Surface picture;
  ASSERT_EQ(CreateSurface(picture, 100, 60), SurfaceResult::Ok);
  RenderTextBlock(run.state, ViewOf(picture), {0, 0, 100, 60}, shell::Sjis("(字/じ)"), 0xFFFFFF,
                  true);
  auto ink = [&](int32_t top, int32_t bottom) {
    uint64_t sum = 0;
    for (int32_t y = top; y < bottom; ++y)
      for (int32_t x = 0; x < 100; ++x) sum += 255 - picture.Row(y)[3 * x];
    return sum;
  };
  // The base sits 4 pixels low (advanceY 28 - glyph 24); the 12-pixel reading
  // stands above it, partly cut at the top.
  EXPECT_GT(ink(4, 28), 0u);
  EXPECT_GT(ink(0, 4), 0u);
  EXPECT_EQ(ink(28, 60), 0u);
}

TEST_F(TextPictures, DrawStringWrapsAndCountsInCellMode) {
  run.state.text.lineWidthChars = 3;
  int32_t x = 1, y = 0;
  int32_t n = DrawString(run.state, shell::Sjis("あいうえ"), x, y, 0xFFFFFF);
  EXPECT_EQ(n, 3);  // counted up to the columns
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 2);  // wrapped once, then the end of the string moves down
  EXPECT_GT(run.InkIn(10 + 26, 20, 10 + 50, 44), 0u);
  EXPECT_GT(run.InkIn(10, 48, 34, 72), 0u);
}

TEST_F(TextPictures, DrawStringAtAPixelPositionNeverWraps) {
  int32_t x = -100, y = -200;
  EXPECT_EQ(DrawString(run.state, shell::Sjis("あい"), x, y, 0xFFFFFF), 0);
  EXPECT_EQ(x, -100);
  EXPECT_GT(run.InkIn(100, 200, 124, 224), 0u);
  EXPECT_GT(run.InkIn(126, 200, 150, 224), 0u);
}

}  // namespace
}  // namespace tarv::testing
