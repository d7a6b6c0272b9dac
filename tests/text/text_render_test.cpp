// Pictures of rendered pages: glyph boxes, coverage inside cells and none
// outside, the window background filter and exact crops.
#include <gtest/gtest.h>

#include "tests/text/text_fixture.h"

namespace tarv::testing {
namespace {

TEST(TextRender, FirstGlyphLandsInTheFirstCell) {
  TextRun run;
  run.Run(FontHeader() +
          "setwindow "
          "10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\ngame\n*start\n漢字\ndefinereset\n");
  run.SavePpm("/tmp/first.ppm");
  EXPECT_GT(run.InkIn(10, 20, 34, 44), 0u);
  EXPECT_GT(run.InkIn(36, 20, 60, 44), 0u);
  EXPECT_EQ(run.InkIn(0, 0, 640, 20), 0u);
  EXPECT_EQ(run.InkIn(0, 44, 640, 480), 0u);
}

}  // namespace
}  // namespace tarv::testing
