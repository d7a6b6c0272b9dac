// The pixel rule of every transparency mode, on small pictures with exact
// expected bytes, and the product table they all go through.
#include <gtest/gtest.h>

#include "graphics/mul_table.h"
#include "graphics/transparency.h"
#include "tests/graphics/picture_fixtures.h"

namespace tarv::testing {
namespace {

// Walks all 65,536 pairs of bytes. The plain division is the reference, and the lookup table,
// MulDiv255 and MulDiv255Narrow must each equal it, so a caller may swap one form for another
// without changing a pixel. The largest product, 255 * 255 = 65025, still fits in 16 bits. ASSERT
// stops at the first wrong pair instead of printing thousands.
TEST(MulTable, TableAndArithmeticFormsAgreeWithTheFloorForEveryPair) {
  const MulTable& table = GetMulTable();
  for (uint32_t a = 0; a < 256; ++a) {
    for (uint32_t b = 0; b < 256; ++b) {
      const uint32_t floor = a * b / 255;
      ASSERT_EQ(table(static_cast<uint8_t>(a), static_cast<uint8_t>(b)), floor) << a << "," << b;
      ASSERT_EQ(MulDiv255(a, b), floor) << a << "," << b;
      ASSERT_EQ(MulDiv255Narrow(static_cast<uint16_t>(a), static_cast<uint16_t>(b)), floor)
          << a << "," << b;
    }
  }
  // The top end must be exact, 65025 / 255 = 255, or a full alpha would darken the source.
  EXPECT_EQ(MulDiv255(255, 255), 255);
  EXPECT_EQ(MulDiv255(254, 128), 127);  // 127.498...: truncated, not rounded
}

// Draws `source` (all of it, one row at a time) onto `target` at 0,0.
void Draw(const Surface& source, Surface& target, int32_t visible_width) {
  // The rule is worked out once from the whole picture, before the first row, because a key may
  // come from a corner pixel. Asking per row would give later rows a different key.
  const PixelRule rule = PixelRuleFor(source);
  const int32_t bytes = source.bitsPerPixel == 8 ? 1 : 3;
  for (int32_t y = 0; y < source.height; ++y) {
    const uint8_t* row = source.Row(y);
    // The fourth argument is where the mask would start, just past the visible pixels. For the
    // 4-pixel masked row drawn with visible_width 2 that is row + 6, the third pixel. In the
    // unmasked tests visible_width is the full width, so it points past the row's last pixel.
    ApplyPixelRule(rule, target.Row(y), row, row + visible_width * bytes, visible_width);
  }
}

// Uses EXPECT because the fatal ASSERT form returns without a value and cannot stand in a function
// that returns a Surface.
Surface Filled(int32_t width, int32_t height, Bgr colour) {
  Surface s;
  EXPECT_EQ(CreateSurface(s, width, height), SurfaceResult::Ok);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) SetPixel(s, x, y, colour);
  }
  return s;
}

// One row of the table below. Colours are in blue, green, red order, and alpha -1 stands for no
// extra alpha. The target colour fills both target pixels, so it is also what a transparent first
// pixel must leave behind.
struct RuleCase {
  const char* name;
  int32_t mode;
  int32_t alpha;
  int32_t isText;
  Bgr source;  // the second pixel of the source row
  Bgr mask;    // its mask (mode alpha)
  Bgr target;
  Bgr expected;
};

// Holds no state of its own: a case builds both surfaces afresh from its RuleCase.
class PixelRules : public ::testing::TestWithParam<RuleCase> {};

// A 2 x 1 picture whose first pixel is the key colour (10, 20, 30): modes
// with a key leave the target under it alone.
TEST_P(PixelRules, GiveTheExactBytes) {
  const RuleCase& c = GetParam();
  const bool masked = c.mode == kModeAlpha;
  // In mode alpha the mask lies to the right of the picture in the same row, so the surface is
  // twice as wide: x 0 and 1 are colours, x 2 and 3 their masks.
  Surface source = Filled(masked ? 4 : 2, 1, Bgr{10, 20, 30});
  SetPixel(source, 1, 0, c.source);
  if (masked) {
    // Black matters for the text cases, which add the source to the target. With mask 255 the
    // target keeps T(100,255) = 100 and the source adds 0. Left at the fill colour, the blue byte
    // would come to 110 and the check on the first pixel would fail.
    SetPixel(source, 0, 0, Bgr{0, 0, 0});
    SetPixel(source, 2, 0, Bgr{255, 255, 255});  // the first pixel is fully transparent
    SetPixel(source, 3, 0, c.mask);
  }
  source.mode = c.mode;
  // With alpha A in mode copy the result is T(s,A) + T(d,255-A), each term truncated by itself. In
  // CopyAlpha the third byte is T(0,128) + T(9,127) = 0 + 4 = 4.
  source.alpha = c.alpha;
  source.isText = c.isText;
  // The stored key equals the top-left pixel, so the leftup cases, which take that pixel, and the
  // colour-key cases expect the same first pixel to be skipped.
  source.keyBlue = 10, source.keyGreen = 20, source.keyRed = 30;
  Surface target = Filled(2, 1, c.target);
  Draw(source, target, 2);
  EXPECT_EQ(PixelOf(target, 1, 0), c.expected);
  // Mode copy has no key and draws over the first pixel too, so there is nothing to keep there.
  if (c.mode != kModeCopy) {
    EXPECT_EQ(PixelOf(target, 0, 0), c.target);
  }
}

// T(200,128) = 100, T(100,127) = 49; T(60,128) = 30, T(250,127) = 124.
INSTANTIATE_TEST_SUITE_P(
    All, PixelRules,
    ::testing::Values(
        RuleCase{"Copy", kModeCopy, -1, 0, {200, 60, 0}, {}, {100, 250, 9}, {200, 60, 0}},
        RuleCase{"CopyAlpha", kModeCopy, 128, 0, {200, 60, 0}, {}, {100, 250, 9}, {149, 154, 4}},
        RuleCase{"CopyAlphaZeroKeepsTarget",
                 kModeCopy,
                 0,
                 0,
                 {200, 60, 0},
                 {},
                 {100, 250, 9},
                 {100, 250, 9}},
        RuleCase{"CopyAlphaFullIsSource",
                 kModeCopy,
                 255,
                 0,
                 {200, 60, 0},
                 {},
                 {100, 250, 9},
                 {200, 60, 0}},
        RuleCase{"LeftUp", kModeLeftUp, -1, 0, {200, 60, 0}, {}, {100, 250, 9}, {200, 60, 0}},
        RuleCase{
            "LeftUpAlpha", kModeLeftUp, 128, 0, {200, 60, 0}, {}, {100, 250, 9}, {149, 154, 4}},
        RuleCase{"ColourKey", kModeColourKey, -1, 0, {200, 60, 0}, {}, {100, 250, 9}, {200, 60, 0}},
        // A pixel differing from the key in one byte is drawn.
        RuleCase{
            "ColourKeyNearMiss", kModeColourKey, -1, 0, {10, 20, 31}, {}, {1, 1, 1}, {10, 20, 31}},
        // Mask 100: T(200,155) = 121, T(100,100) = 39.
        RuleCase{"Alpha",
                 kModeAlpha,
                 -1,
                 0,
                 {200, 200, 200},
                 {100, 0, 0},
                 {100, 100, 100},
                 {160, 160, 160}},
        RuleCase{"AlphaOpaqueMask",
                 kModeAlpha,
                 -1,
                 0,
                 {200, 60, 7},
                 {0, 0, 0},
                 {100, 100, 100},
                 {200, 60, 7}},
        // Only the mask's blue byte counts.
        RuleCase{"AlphaMaskIsTheBlueByte",
                 kModeAlpha,
                 -1,
                 0,
                 {200, 60, 7},
                 {255, 0, 0},
                 {100, 101, 102},
                 {100, 101, 102}},
        // e = T(155,128) = 77; T(200,77) = 60, T(100,178) = 69.
        RuleCase{"AlphaWithAlpha",
                 kModeAlpha,
                 128,
                 0,
                 {200, 200, 200},
                 {100, 0, 0},
                 {100, 100, 100},
                 {129, 129, 129}},
        // min(255, s + T(d, m)): T(100,100) = 39.
        RuleCase{"TextAlpha",
                 kModeAlpha,
                 -1,
                 1,
                 {200, 250, 0},
                 {100, 0, 0},
                 {100, 100, 100},
                 {239, 255, 39}},
        // min(255, T(d, m) + T(s, A)): T(200,128) = 100, T(250,128) = 125.
        RuleCase{"TextAlphaWithAlpha",
                 kModeAlpha,
                 128,
                 1,
                 {200, 250, 0},
                 {100, 0, 0},
                 {100, 100, 100},
                 {139, 164, 39}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PixelRulesKeys, RightUpTakesTheTopRightPixelOfTheWholePicture) {
  Surface source = Filled(4, 2, Bgr{1, 2, 3});
  SetPixel(source, 3, 0, Bgr{9, 9, 9});  // the key
  // This pixel shows that the key is matched by colour, not by place. It also shows that the key
  // is not taken anew per row: the right end of row 1 is (1, 2, 3), and with that as key this
  // pixel would be drawn.
  SetPixel(source, 0, 1, Bgr{9, 9, 9});  // the same colour elsewhere
  source.mode = kModeRightUp;
  // Two cells make each one 2 pixels wide. If the key came from the first cell, it would be the
  // pixel at (1, 0), which is (1, 2, 3), and the last check would find the target's 50s at (0, 0).
  source.cellCount = 2;
  Surface target = Filled(4, 2, Bgr{50, 50, 50});
  Draw(source, target, 4);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(PixelOf(target, 3, 0), (Bgr{50, 50, 50}));
  EXPECT_EQ(PixelOf(target, 0, 1), (Bgr{50, 50, 50}));
  EXPECT_EQ(PixelOf(target, 0, 0), (Bgr{1, 2, 3}));
}

TEST(PixelRulesKeys, LeftUpWhiteMakesEveryWhitePixelTransparent) {
  Surface source = Filled(3, 2, Bgr{255, 255, 255});
  // The one pixel that differs from the white corner, so it alone must reach the target.
  SetPixel(source, 1, 1, Bgr{0, 0, 0});
  source.mode = kModeLeftUp;
  Surface target = Filled(3, 2, Bgr{7, 7, 7});
  Draw(source, target, 3);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      EXPECT_EQ(PixelOf(target, x, y), (x == 1 && y == 1 ? Bgr{0, 0, 0} : Bgr{7, 7, 7}));
    }
  }
}

// Builds a one-row, 8-bit picture. Palette entry i is (i, i / 2, 7), so the first byte of a drawn
// pixel tells which index it came from: index 5 gives (5, 2, 7).
Surface Paletted(std::vector<uint8_t> indices) {
  Surface s;
  EXPECT_EQ(CreateSurface(s, static_cast<int32_t>(indices.size()), 1, 8), SurfaceResult::Ok);
  for (size_t i = 0; i < indices.size(); ++i) s.Row(0)[i] = indices[i];
  for (int i = 0; i < 256; ++i) s.palette[i] = PaletteEntry{uint8_t(i), uint8_t(i / 2), 7, 0};
  return s;
}

TEST(PixelRulesPaletted, KeysCompareIndicesAndColoursComeFromThePalette) {
  // Index 5 and 6 share a colour in no way; index 4 is the leftup key.
  Surface source = Paletted({4, 5, 4, 6});
  source.mode = kModeLeftUp;
  Surface target = Filled(4, 1, Bgr{1, 1, 1});
  Draw(source, target, 4);
  EXPECT_EQ(PixelOf(target, 0, 0), (Bgr{1, 1, 1}));
  EXPECT_EQ(PixelOf(target, 1, 0), (Bgr{5, 2, 7}));
  EXPECT_EQ(PixelOf(target, 2, 0), (Bgr{1, 1, 1}));
  EXPECT_EQ(PixelOf(target, 3, 0), (Bgr{6, 3, 7}));

  // The same picture now takes its key from keyIndex instead of the corner, so the two ends change
  // roles: index 4 is drawn and index 6 is skipped. The target is filled again because the first
  // drawing left colours in it.
  source.mode = kModeColourKey;
  source.keyIndex = 6;
  target = Filled(4, 1, Bgr{1, 1, 1});
  Draw(source, target, 4);
  EXPECT_EQ(PixelOf(target, 0, 0), (Bgr{4, 2, 7}));
  EXPECT_EQ(PixelOf(target, 3, 0), (Bgr{1, 1, 1}));

  source = Paletted({255, 254, 255});  // the last palette index as the key
  source.mode = kModeColourKey;
  source.keyIndex = 255;
  target = Filled(3, 1, Bgr{1, 1, 1});
  Draw(source, target, 3);
  EXPECT_EQ(PixelOf(target, 0, 0), (Bgr{1, 1, 1}));
  EXPECT_EQ(PixelOf(target, 1, 0), (Bgr{254, 127, 7}));
  EXPECT_EQ(PixelOf(target, 2, 0), (Bgr{1, 1, 1}));

  source = Paletted({4, 5, 4, 6});
  source.mode = kModeColourKey;
  source.keyIndex = 300;  // matches no index
  target = Filled(4, 1, Bgr{1, 1, 1});
  Draw(source, target, 4);
  // The picture's last pixel, skipped while the key was 6, is drawn now that the key lies outside
  // the palette.
  EXPECT_EQ(PixelOf(target, 3, 0), (Bgr{6, 3, 7}));
}

TEST(PixelRulesPaletted, EightBitPicturesInModeAlphaAreNotDrawn) {
  Surface source = Paletted({4, 5});
  source.mode = kModeAlpha;
  EXPECT_EQ(PixelRuleFor(source).kind, PixelRuleKind::NotDrawn);
  // A surface that was never created has no pixels, and asking for its rule must still give an
  // answer rather than read a corner pixel.
  Surface empty;
  EXPECT_EQ(PixelRuleFor(empty).kind, PixelRuleKind::NotDrawn);
}

}  // namespace
}  // namespace tarv::testing
