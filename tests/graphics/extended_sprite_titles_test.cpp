// Whole titles run headless: extended sprites and the draw commands, compared
// pixel by pixel in the screenshots.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "graphics/png_decoder.h"
#include "tests/graphics/picture_fixtures.h"
#include "tests/support/screenshots.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Pixel i of the 4 x 2 picture (row by row) has the colour 0x200000 * (i + 1).
uint32_t Indexed(int32_t x, int32_t y) {
  return 0x200000u * static_cast<uint32_t>(y * 4 + x + 1);
}

TEST(ExtendedSpriteTitles, AQuarterTurnPutsThePictureTopEdgeOnTheLeft) {
  TestTitle title;
  title.WriteBytes("p.bmp", Bmp(4, 2, Indexed));
  title.Script(
      ";mode320\n*define\ngame\n*start\nbg #0000ff,1\n"
      "lsp2 0,\":c;p.bmp\",10,10,100,100,90\nprint 1\nwait 3000\nend\n");
  RunResult r =
      title.RunWithEvents("wait 2000\nscreenshot shot\n", {"--screenshot-dir", title.Folder()});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  const Surface shot = Screenshot(title, "shot");
  // Columns 9 and 10 take the picture's rows 0 and 1; rows 8 .. 11 its
  // columns 3 down to 0.
  for (int32_t y = 8; y < 12; ++y) {
    EXPECT_EQ(PixelOf(shot, 9, y), Split(Indexed(11 - y, 0))) << y;
    EXPECT_EQ(PixelOf(shot, 10, y), Split(Indexed(11 - y, 1))) << y;
  }
  EXPECT_EQ(PixelOf(shot, 8, 8), Split(0x0000FF));
  EXPECT_EQ(PixelOf(shot, 11, 11), Split(0x0000FF));
  EXPECT_EQ(PixelOf(shot, 9, 12), Split(0x0000FF));
}

TEST(ExtendedSpriteTitles, DrawShowsWhatWasDrawnOntoTheDisplay) {
  TestTitle title;
  title.WriteBytes("p.bmp", Bmp(4, 2, Indexed));
  title.Script(
      ";mode320\n*define\ngame\n*start\nlsp 3,\":c;p.bmp\",0,0\n"
      "drawfill 0,255,0\ndrawsp2 3,0,255,100,50,200,200,0\ndraw\nwait 3000\nend\n");
  RunResult r =
      title.RunWithEvents("wait 2000\nscreenshot shot\n", {"--screenshot-dir", title.Folder()});
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  const Surface shot = Screenshot(title, "shot");
  // Doubled: 8 x 4 from (96, 48); the sprite itself was never shown.
  EXPECT_EQ(PixelOf(shot, 96, 48), Split(Indexed(0, 0)));
  EXPECT_EQ(PixelOf(shot, 103, 51), Split(Indexed(3, 1)));
  EXPECT_EQ(PixelOf(shot, 104, 51), Split(0x00FF00));
  EXPECT_EQ(PixelOf(shot, 0, 0), Split(0x00FF00));
}

}  // namespace
}  // namespace tarv::testing
