// Whole titles run headless: pictures written by the test are loaded with
// lsp and ld, composed and shown, and the screenshots compared pixel by
// pixel with the transparency rules.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "graphics/png_decoder.h"
#include "tests/graphics/picture_fixtures.h"
#include "tests/support/screenshots.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

uint8_t T(uint32_t a, uint32_t b) {
  return static_cast<uint8_t>(a * b / 255);
}

// The sprite picture: keys at the corners and inside, other pixels varied.
constexpr uint32_t kWhite = 0xFFFFFF, kGreen = 0x00FF00, kKey = 0x102030, kBack = 0x404040;
uint32_t SpriteColour(int32_t x, int32_t y) {
  if ((x == 0 && y == 0) || (x == 3 && y == 2)) return kWhite;
  if ((x == 7 && y == 0) || (x == 5 && y == 3)) return kGreen;
  if (x == 2 && y == 1) return kKey;
  return 0x100000u * (x + 1) + 0x000800u * (y + 3) + 0x11u * (x + y);
}
// The alpha picture: 8 x 4 colours, then the mask (blue byte counts).
uint32_t AlphaColour(int32_t x, int32_t y) {
  if (x < 8) return SpriteColour(x, y) ^ 0x0F0F0F;
  const int32_t masks[8] = {0, 255, 128, 1, 254, 60, 200, 0};
  return 0x777700u | static_cast<uint32_t>(masks[x - 8] + (y == 3 ? 0 : 0));
}

TEST(SceneTitles, EveryTransparencyModeThroughLsp) {
  TestTitle title;
  title.WriteBytes("s.bmp", Bmp(8, 4, SpriteColour));
  title.WriteBytes("a.bmp", Bmp(16, 4, AlphaColour));
  title.Script(
      ";mode320\n*define\ngame\n*start\nbg #404040,1\n"
      "lsp 10,\":c;s.bmp\",0,0\nlsp 11,\":l;s.bmp\",10,0\nlsp 12,\":r;s.bmp\",20,0\n"
      "lsp 13,\":#102030;s.bmp\",30,0\nlsp 14,\":a;a.bmp\",40,0\n"
      "lsp 15,\":c;s.bmp\",0,10,128\nlsp 16,\":a;a.bmp\",10,10,100\nlsp 17,\":l;s.bmp\",20,10,50\n"
      "print 1\nwait 3000\nend\n");
  RunResult r = RunWithShots(title, "wait 2000\nscreenshot shot\n");
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface shot = Screenshot(title, "shot");
  ASSERT_EQ(shot.width, 320);
  const Bgr back = Split(kBack);
  auto blend = [](Bgr s, Bgr d, uint32_t a) {
    return Bgr{static_cast<uint8_t>(T(s.b, a) + T(d.b, 255 - a)),
               static_cast<uint8_t>(T(s.g, a) + T(d.g, 255 - a)),
               static_cast<uint8_t>(T(s.r, a) + T(d.r, 255 - a))};
  };
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 8; ++x) {
      const uint32_t c = SpriteColour(x, y);
      const Bgr s = Split(c);
      EXPECT_EQ(PixelOf(shot, x, y), s) << "copy " << x << "," << y;
      EXPECT_EQ(PixelOf(shot, 10 + x, y), c == kWhite ? back : s) << "leftup " << x << "," << y;
      EXPECT_EQ(PixelOf(shot, 20 + x, y), c == kGreen ? back : s) << "rightup " << x << "," << y;
      EXPECT_EQ(PixelOf(shot, 30 + x, y), c == kKey ? back : s) << "key " << x << "," << y;
      EXPECT_EQ(PixelOf(shot, x, 10 + y), blend(s, back, 128)) << "copy alpha " << x << "," << y;
      EXPECT_EQ(PixelOf(shot, 20 + x, 10 + y), c == kWhite ? back : blend(s, back, 50))
          << "leftup alpha " << x << "," << y;

      const Bgr a = Split(AlphaColour(x, y));
      const uint32_t m = AlphaColour(8 + x, y) & 0xFF;
      auto masked = [&](uint8_t sv, uint8_t dv) {
        return static_cast<uint8_t>(T(sv, 255 - m) + T(dv, m));
      };
      EXPECT_EQ(PixelOf(shot, 40 + x, y),
                (Bgr{masked(a.b, back.b), masked(a.g, back.g), masked(a.r, back.r)}))
          << "alpha " << x << "," << y;
      const uint32_t e = T(255 - m, 100);
      auto faded = [&](uint8_t sv, uint8_t dv) {
        return static_cast<uint8_t>(T(sv, e) + T(dv, 255 - e));
      };
      EXPECT_EQ(PixelOf(shot, 10 + x, 10 + y),
                (Bgr{faded(a.b, back.b), faded(a.g, back.g), faded(a.r, back.r)}))
          << "alpha with alpha " << x << "," << y;
    }
  }
  EXPECT_EQ(PixelOf(shot, 48, 0), back);  // the mask half is not drawn
}

TEST(SceneTitles, StandingPicturesStandOnTheBaselineAroundTheirCentre) {
  TestTitle title;
  title.WriteBytes("p.bmp", Bmp(10, 6, [](int32_t, int32_t) { return 0x0000FFu; }));
  title.WriteBytes("q.bmp", Bmp(10, 6, [](int32_t, int32_t) { return 0x00FF00u; }));
  title.Script(
      ";mode320\n*define\nhumanpos 50,100,104\ngame\n*start\n"
      "ld c,\":c;p.bmp\",1\nwait 100\nld r,\":c;q.bmp\",1\nwait 3000\nend\n");
  RunResult r = RunWithShots(title, "wait 2000\nscreenshot shot\n");
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface shot = Screenshot(title, "shot");
  // Centre 100, width 10: x 95..104; baseline 240, height 6: y 234..239.
  EXPECT_EQ(PixelOf(shot, 95, 234), Split(0xFF));
  EXPECT_EQ(PixelOf(shot, 94, 234), Split(0));
  EXPECT_EQ(PixelOf(shot, 95, 233), Split(0));
  // The right picture (x 99..108) is drawn after the centre one.
  EXPECT_EQ(PixelOf(shot, 100, 239), Split(0x00FF00));
  EXPECT_EQ(PixelOf(shot, 98, 239), Split(0xFF));
}

// Waits run the animation step between messages.
TEST(SceneTitles, AnimatedSpriteChangesCellOnTheVirtualClock) {
  TestTitle title;
  // Three cells of 4 pixels: red, green, blue.
  title.WriteBytes("c.bmp", Bmp(12, 2, [](int32_t x, int32_t) {
                     return std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF}[x / 4];
                   }));
  title.Script(
      ";mode320\n*define\ngame\n*start\nlsp 1,\":c/3,200,0;c.bmp\",0,0\nprint 1\n"
      "wait 3000\nend\n");
  // The story starts after the window's first 500 ms; the sprite is loaded
  // at once, and a cell lasts a little over 200 ms.
  RunResult r = RunWithShots(title,
                             "wait 600\nscreenshot a\nwait 200\nscreenshot b\n"
                             "wait 200\nscreenshot c\nwait 200\nscreenshot d\n");
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(PixelOf(Screenshot(title, "a"), 1, 1), Split(0xFF0000));
  EXPECT_EQ(PixelOf(Screenshot(title, "b"), 1, 1), Split(0x00FF00));
  EXPECT_EQ(PixelOf(Screenshot(title, "c"), 1, 1), Split(0x0000FF));
  EXPECT_EQ(PixelOf(Screenshot(title, "d"), 1, 1), Split(0xFF0000));
}

}  // namespace
}  // namespace tarv::testing
