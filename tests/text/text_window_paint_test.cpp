// Painting the text window into a composed picture: the background filter or
// picture, the page's text from the TextLayer, and its shadow.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "graphics/bmp_writer.h"
#include "tests/text/text_fixture.h"
#include "text/text_window_ops.h"

namespace tarv::testing {
namespace {

// Fixture that gives each test a uniform scene of 200 and a window over x 100 to 199 and y 100 to
// 149, corners included. The script has to run first, since the rectangle is then overwritten
// directly in the engine's state. A test changes a few window or layer fields and calls Paint, so
// every expected value can be worked out from 200.
class WindowPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Run(FontHeader() + "game\n*start\ndefinereset\n");
    ASSERT_EQ(CreateSurface(scene, 640, 480), SurfaceResult::Ok);
    Fill(200);
    TextWindow& w = run.state.text.window;
    w.x1 = 100, w.y1 = 100, w.x2 = 199, w.y2 = 149;
  }
  void Fill(uint8_t value) { std::fill(scene.pixels.begin(), scene.pixels.end(), value); }
  // Pixels take three bytes with red last. The fills and colours used here are greys, so one
  // channel is enough to check.
  uint8_t Red(int32_t x, int32_t y) { return scene.Row(y)[3 * x + 2]; }
  void Paint(shell::Rect region = {0, 0, 640, 480}) {
    DrawTextWindow(run.state, ViewOf(scene), region);
  }
  TextRun run;
  Surface scene;
};

TEST_F(WindowPaint, BackgroundColourFiltersTheWindowOnly) {
  struct Case {
    int32_t colour;
    uint8_t inside;
  } cases[] = {{0x999999, 200 * 153 / 255}, {0xFFFFFF, 200}, {0x000000, 0}};
  // The filter scales what the scene already holds, so each case refills it; otherwise the results
  // would compound. For 0x999999 each channel is 153, and 200 * 153 / 255 = 120.
  for (const Case& c : cases) {
    Fill(200);
    run.state.text.window.background = c.colour;
    Paint();
    EXPECT_EQ(Red(100, 100), c.inside) << std::hex << c.colour;
    EXPECT_EQ(Red(199, 149), c.inside);
    EXPECT_EQ(Red(99, 100), 200);
    EXPECT_EQ(Red(200, 149), 200);
    EXPECT_EQ(Red(100, 150), 200);
  }
  EXPECT_EQ(run.state.text.window.displayed, 1);
}

TEST_F(WindowPaint, OnlyTheRefreshRegionIsPainted) {
  run.state.text.window.background = 0;
  // The right edge of the region is exclusive: x 150 is painted and x 160 is not, though both lie
  // inside the window.
  Paint({150, 120, 160, 130});
  EXPECT_EQ(Red(150, 120), 0);
  EXPECT_EQ(Red(149, 120), 200);
  EXPECT_EQ(Red(160, 120), 200);
}

TEST_F(WindowPaint, TextComesFromTheLayerWithItsShadow) {
  TextState& t = run.state.text;
  t.window.background = 0xFFFFFF;
  t.window.shadow = 1;
  // One layer pixel: half coverage of white.
  t.layer.coverage[120 * t.layer.width + 150] = 128;
  // The colour plane holds white already multiplied by its coverage, so painting adds it unscaled:
  // 200 * 127 / 255 = 99, plus 128 gives 227. The shadow adds no colour, which leaves 99 beside
  // it.
  uint8_t* p = t.layer.colourPlane.Row(120) + 3 * 150;
  p[0] = p[1] = p[2] = 128;
  Paint();
  // d * 127 / 255 + 128, then the right-hand neighbour darkened by the same coverage.
  EXPECT_EQ(Red(150, 120), 200 * 127 / 255 + 128);
  EXPECT_EQ(Red(151, 120), 200 * 127 / 255);
  t.window.textHidden = 1;
  Fill(200);
  Paint();
  EXPECT_EQ(Red(150, 120), 200);
}

TEST_F(WindowPaint, ShadowAtTheShadeDistance) {
  TextState& t = run.state.text;
  t.window.background = 0xFFFFFF;
  t.window.shadow = 1;
  t.window.shadowDistanceSet = 1;
  t.window.shadowDX = 2;
  t.window.shadowDY = 3;
  // Full coverage makes the shadow black. It moves from (150,120) by (2,3) to (152,123), and
  // (151,120), where the default shadow would fall, keeps its 200.
  t.layer.coverage[120 * t.layer.width + 150] = 255;
  Paint();
  EXPECT_EQ(Red(152, 123), 0);
  EXPECT_EQ(Red(151, 120), 200);
}

TEST_F(WindowPaint, TextmodeOffPaintsNothing) {
  run.state.text.window.background = 0;
  run.state.text.window.textMode = 0;
  Paint();
  EXPECT_EQ(Red(150, 120), 200);
}

TEST(WindowPicture, SetwindowTakesThePictureSize) {
  std::string dir = ::testing::TempDir() + "/tarv_window_picture";
  std::filesystem::create_directories(dir);
  Surface picture;
  ASSERT_EQ(CreateSurface(picture, 200, 100), SurfaceResult::Ok);
  std::fill(picture.pixels.begin(), picture.pixels.end(), 0x40);
  ASSERT_EQ(SaveBmp(picture, dir + "/frame.bmp"), SaveBmpResult::Ok);
  TextRun run;
  run.Run(FontHeader() + "setwindow 60,70,20,3,24,24,2,4,0,0,0,\":c;" + dir +
          "/frame.bmp\",50,60\ngame\n*start\nあ\ndefinereset\n");
  // The far corner is inclusive and follows from the 200 by 100 picture placed at 50,60: 50 + 200
  // - 1 = 249 and 60 + 100 - 1 = 159. A background of -1 goes with a picture instead of a filter
  // colour.
  const TextWindow& w = run.state.text.window;
  EXPECT_EQ(w.background, -1);
  EXPECT_EQ(w.x1, 50);
  EXPECT_EQ(w.y1, 60);
  EXPECT_EQ(w.x2, 249);
  EXPECT_EQ(w.y2, 159);
  // The picture is the window's background on the screen.
  EXPECT_EQ(run.PixelAt(50, 60), 0x404040u);
  EXPECT_EQ(run.PixelAt(249, 159), 0x404040u);
  EXPECT_EQ(run.PixelAt(250, 159), 0u);
}

}  // namespace
}  // namespace tarv::testing
