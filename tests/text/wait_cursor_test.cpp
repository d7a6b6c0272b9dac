// The wait cursors: placed at the text pen (or the screen), animated on
// their own clock during a click wait, and the screen put back afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/bmp_writer.h"

#include "tests/text/text_fixture.h"

namespace tarv::testing {
namespace {

// Three 8 x 8 cells in copy mode: red, green, blue.
Surface ThreeCellCursor(int32_t animation_mode) {
  Surface s;
  EXPECT_EQ(CreateSurface(s, 24, 8), SurfaceResult::Ok);
  const uint8_t colours[3][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}};  // blue, green, red bytes
  for (int32_t y = 0; y < 8; ++y)
    for (int32_t x = 0; x < 24; ++x)
      for (int k = 0; k < 3; ++k) s.Row(y)[3 * x + k] = colours[x / 8][k];
  s.mode = kModeCopy;
  s.cellCount = 3;
  s.cellDuration = 160;
  s.animationMode = animation_mode;
  return s;
}

struct CursorRun {
  std::vector<uint32_t> colours;  // the cursor's first pixel at every presentation of its area
  uint32_t after = 0;             // that pixel once the wait is over
};

CursorRun RunWithCursor(int32_t animation_mode, const std::string& story, bool absolute = false) {
  TextRun run;
  run.platform.clickDelay = 1000;
  int32_t cx = absolute ? 300 : 10 + 26, cy = absolute ? 200 : 20;
  CursorRun out;
  run.afterReset = [&](EngineState& s) {
    WaitCursor& c = s.text.cursors[0];
    c.picture = ThreeCellCursor(animation_mode);
    c.relative = absolute ? 0 : 1;
    c.offsetX = absolute ? 300 : 0;
    c.offsetY = absolute ? 200 : 0;
  };
  run.platform.onPresent = [&](const shell::PixelBuffer& b, const shell::Rect& area) {
    if (area.left == cx - 1 && area.top == cy - 1 && area.right - area.left == 10) {
      const uint8_t* p = b.RowFromTop(cy) + 3 * cx;
      out.colours.push_back((uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]);
    }
  };
  run.Run(FontHeader() + "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n" +
          "game\n*start\n" + story + "definereset\n");
  out.after = run.PixelAt(cx, cy);
  return out;
}

TEST(WaitCursor, BackAndForthAnimationStartsOneCellLate) {
  CursorRun r = RunWithCursor(2, "あ@\n");
  // Steps after each 160 ms: cells 1, 2, 1, 0, 1, 2; then the background returns.
  ASSERT_GE(r.colours.size(), 6u);
  EXPECT_EQ(std::vector<uint32_t>(r.colours.begin(), r.colours.begin() + 6),
            (std::vector<uint32_t>{0x00FF00, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FF00, 0x0000FF}));
  EXPECT_EQ(r.colours.back(), 0u);  // the End presentation puts the screen back
  EXPECT_EQ(r.after, 0u);
}

TEST(WaitCursor, LoopingAnimationWrapsToTheFirstCell) {
  CursorRun r = RunWithCursor(0, "あ@\n");
  ASSERT_GE(r.colours.size(), 4u);
  EXPECT_EQ(std::vector<uint32_t>(r.colours.begin(), r.colours.begin() + 4),
            (std::vector<uint32_t>{0x00FF00, 0x0000FF, 0xFF0000, 0x00FF00}));
}

TEST(WaitCursor, AbsoluteCursorIgnoresThePen) {
  CursorRun r = RunWithCursor(0, "あ@\n", true);
  ASSERT_GE(r.colours.size(), 2u);
  EXPECT_EQ(r.colours[0], 0x00FF00u);
}

TEST(WaitCursor, PageEndShowsCursorOne) {
  // Cursor 0 is set up, cursor 1 is the blank default: a page end shows nothing.
  CursorRun r = RunWithCursor(0, "あ\\\n");
  EXPECT_TRUE(r.colours.empty());
}

TEST(WaitCursor, SetcursorLoadsAPictureAtAnOffsetFromThePen) {
  std::string dir = ::testing::TempDir() + "/tarv_cursor";
  std::filesystem::create_directories(dir);
  ASSERT_EQ(SaveBmp(ThreeCellCursor(0), dir + "/cur.bmp"), SaveBmpResult::Ok);
  TextRun run;
  run.platform.clickDelay = 400;
  int32_t cx = 10 + 26 + 3, cy = 20 + 4;
  std::vector<uint32_t> seen;
  run.platform.onPresent = [&](const shell::PixelBuffer& b, const shell::Rect& area) {
    if (area.left == cx - 1 && area.top == cy - 1) {
      const uint8_t* p = b.RowFromTop(cy) + 3 * cx;
      seen.push_back((uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]);
    }
  };
  run.Run(FontHeader() + "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n" +
          "game\n*start\nsetcursor 0,\":c/3,100,0;" + dir + "/cur.bmp\",3,4\nあ@\ndefinereset\n");
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen[0], 0x00FF00u);
  EXPECT_EQ(seen[1], 0x0000FFu);
  EXPECT_EQ(seen[2], 0xFF0000u);
  EXPECT_EQ(run.state.text.cursors[0].offsetX, 3);
}

}  // namespace
}  // namespace tarv::testing
