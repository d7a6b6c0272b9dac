// The sprite blit: every transparency mode's pixel rule, cells and clipping.
#include <gtest/gtest.h>

#include "graphics/sprite_blit.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

// Red 0x60, green 0x40 and blue 0x20 all differ, so swapped channels show up in a comparison.
constexpr uint32_t kBack = 0x604020;  // target colour before the blit

Surface Target() {
  return SolidPicture(8, 4, kBack);
}

// The colour of source pixel (x, y) in the pictures below.
Pixel SourceColour(int32_t x, int32_t y) {
  // The order is blue, green, red, so (3, 1) gives 130, 170, 56. Large x wraps in the byte: blue
  // at x = 8 is 330, stored as 74. The alpha test reads its source colours back from the picture,
  // so the wrap does not disturb it.
  return {static_cast<uint8_t>(10 + 40 * x), static_cast<uint8_t>(200 - 30 * y),
          static_cast<uint8_t>(17 * x + 5 * y)};
}

// Constant alpha weighs the source by a and the target by 255 - a, each product going through T on
// its own before the two are added.
Pixel Blend(Pixel s, Pixel d, uint32_t a) {
  return {static_cast<uint8_t>(T(s.blue, a) + T(d.blue, 255 - a)),
          static_cast<uint8_t>(T(s.green, a) + T(d.green, 255 - a)),
          static_cast<uint8_t>(T(s.red, a) + T(d.red, 255 - a))};
}

// An alpha of -1 means the surface has none, which differs from 0, where the picture is blended
// with no weight.
struct KeyCase {
  const char* name;
  int32_t mode;
  int32_t alpha;
  Pixel key;  // painted at (0, 0), (3, 0) and (1, 1) of a 4 x 2 picture
};

class BlitKeyed : public ::testing::TestWithParam<KeyCase> {};

// The key colour stands in both top corners and in the key fields, so one picture serves every
// keyed mode wherever that mode looks its key up. The third key pixel, at (1, 1), checks that a
// key inside the picture is left out too.
TEST_P(BlitKeyed, KeyPixelsStayAndOthersFollowTheRule) {
  const KeyCase& c = GetParam();
  Surface source = MakePicture(4, 2, SourceColour);
  PutPixel(source, 0, 0, c.key);
  PutPixel(source, 3, 0, c.key);
  PutPixel(source, 1, 1, c.key);
  source.mode = c.mode;
  source.alpha = c.alpha;
  source.keyRed = c.key.red;
  source.keyGreen = c.key.green;
  source.keyBlue = c.key.blue;
  Surface target = Target();
  // The 4 x 2 picture lands on columns 2 to 5 and rows 1 to 2. The last two checks read columns 1
  // and 6, just outside it.
  BlitSprite(source, 2, 1, target, {0, 0, 8, 4});
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 4; ++x) {
      Pixel s = PixelAt(source, x, y), expected = Rgb(kBack);
      // Mode 3 has no key, so its key-coloured pixels are drawn like the others. No other pixel
      // can pass for a key: SourceColour gives green 200 or 170 in these rows, and the keys have
      // 2, 255, 128 and 6.
      if (c.mode == 3 || !(s == c.key)) {
        expected = c.alpha < 0 ? s : Blend(s, Rgb(kBack), static_cast<uint32_t>(c.alpha));
      }
      EXPECT_EQ(PixelAt(target, 2 + x, 1 + y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(PixelAt(target, 1, 1), Rgb(kBack));
  EXPECT_EQ(PixelAt(target, 6, 1), Rgb(kBack));
}

const KeyCase kKeyCases[] = {
    {"Copy", 3, -1, {1, 2, 3}},
    {"CopyAlpha", 3, 100, {1, 2, 3}},
    {"CopyAlphaZeroLeavesTheTarget", 3, 0, {1, 2, 3}},
    {"CopyAlphaFullIsTheSource", 3, 255, {1, 2, 3}},
    {"LeftUp", 0, -1, {255, 255, 255}},
    {"LeftUpAlpha", 0, 77, {255, 255, 255}},
    {"RightUp", 4, -1, {0, 128, 9}},
    {"ColourKey", 2, -1, {5, 6, 7}},
    {"ColourKeyAlpha", 2, 200, {5, 6, 7}},
};

// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, BlitKeyed, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 2-cell alpha picture: each cell 3 pixels of picture then 3 of mask.
Surface AlphaPicture(int32_t cells) {
  // With two cells the second has its picture in columns 6 to 8 and its mask in 9 to 11. Its last
  // mask column is 60 + 0 + 11 = 71 in the top row and 121 in the one below, so both rows have a
  // partly covered pixel.
  Surface s = MakePicture(6 * cells, 2, [](int32_t x, int32_t y) {
    int32_t in_cell = x % 6;
    if (in_cell < 3) return SourceColour(x, y);
    // Mask blue: 0 opaque, 255 transparent, between blends; green and red do not count.
    const uint8_t masks[3] = {0, 255, static_cast<uint8_t>(60 + 50 * y + x)};
    return Pixel{masks[in_cell - 3], 99, 99};
  });
  s.mode = 1;
  s.cellCount = cells;
  return s;
}

struct AlphaCase {
  const char* name;
  int32_t alpha;
  int32_t isText;
};

class BlitAlpha : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(BlitAlpha, MaskBesideThePictureDecides) {
  const AlphaCase& c = GetParam();
  Surface source = AlphaPicture(2);
  source.alpha = c.alpha;
  source.isText = c.isText;
  // Drawing the second cell proves that the cell offset is applied to the picture and the mask
  // alike; cell 0 would pass without it.
  source.cell = 1;
  Surface target = Target();
  BlitSprite(source, 1, 0, target, {0, 0, 8, 4});
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      const Pixel s = PixelAt(source, 6 + x, y), d = Rgb(kBack);
      const uint32_t m = PixelAt(source, 9 + x, y).blue;
      // The order of the cases matters: alpha goes into T only after the negative value has been
      // handled. Text adds the source without weighing it by the mask, so the sum is capped before
      // it is narrowed: green 200 plus up to 64 of background makes 264, which a byte would turn
      // into 8.
      auto rule = [&](uint32_t sv, uint32_t dv) -> uint8_t {
        if (c.isText && c.alpha < 0)
          return static_cast<uint8_t>(std::min<uint32_t>(255u, sv + T(dv, m)));
        if (c.isText)
          return static_cast<uint8_t>(std::min<uint32_t>(255u, T(dv, m) + T(sv, c.alpha)));
        if (c.alpha < 0) return static_cast<uint8_t>(T(sv, 255 - m) + T(dv, m));
        // Mask and alpha join into one weight e first, and the target takes the rest, so the two
        // weights always add up to 255.
        const uint32_t e = T(255 - m, c.alpha);
        return static_cast<uint8_t>(T(sv, e) + T(dv, 255 - e));
      };
      Pixel expected{rule(s.blue, d.blue), rule(s.green, d.green), rule(s.red, d.red)};
      EXPECT_EQ(PixelAt(target, 1 + x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(PixelAt(target, 4, 0), Rgb(kBack));  // only the visible half is drawn
}

// One row for each branch of the rule in the test: mask and text, each without and with alpha.
const AlphaCase kAlphaCases[] = {
    {"Mask", -1, 0},
    {"MaskWithAlpha", 150, 0},
    {"Text", -1, 1},
    {"TextWithAlpha", 90, 1},
};

INSTANTIATE_TEST_SUITE_P(Modes, BlitAlpha, ::testing::ValuesIn(kAlphaCases),
                         [](const auto& info) { return std::string(info.param.name); });

Surface IndexedPicture() {
  Surface s;
  s.width = 4;
  s.height = 1;
  s.bitsPerPixel = 8;
  s.stride = 4;
  // Index 7 appears twice, so a key taken from the first pixel must also drop column 2.
  s.pixels = {7, 3, 7, 9};
  s.palette.resize(256);
  for (int32_t i = 0; i < 256; ++i) {
    // Entries are blue, green, red and a zero byte. Index 7 gives 7, 14, 248; green wraps above
    // index 127, which no pixel here uses.
    s.palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i),
                    static_cast<uint8_t>(255 - i), 0};
  }
  return s;
}

TEST(BlitIndexed, PaletteColoursAndIndexKeys) {
  for (int32_t mode : {3, 0, 4, 2}) {
    Surface source = IndexedPicture();
    source.mode = mode;
    source.keyIndex = 3;
    Surface target = Target();
    BlitSprite(source, 0, 0, target, {0, 0, 8, 4});
    // The key is an index, not a colour: mode 0 takes that of the first pixel, mode 4 that of the
    // last, and mode 2 the keyIndex field. For mode 3 the -1 can equal no byte, so every pixel is
    // expected to be drawn.
    const int32_t key = mode == 0 ? 7 : mode == 4 ? 9 : mode == 2 ? 3 : -1;
    for (int32_t x = 0; x < 4; ++x) {
      const uint8_t index = source.pixels[x];
      Pixel expected = index == key ? Rgb(kBack)
                                    : Pixel{index, static_cast<uint8_t>(2 * index),
                                            static_cast<uint8_t>(255 - index)};
      EXPECT_EQ(PixelAt(target, x, 0), expected) << "mode " << mode << " x " << x;
    }
  }
}

// Three pictures are refused without an error: 8-bit with mode 1, 8-bit with a palette of 16
// entries, even though its indexes 3, 7 and 9 would fit, and one that claims 32 bits per pixel.
TEST(BlitIndexed, PicturesTheEngineDoesNotDrawLeaveTheTarget) {
  Surface alpha = IndexedPicture();
  alpha.mode = 1;
  Surface small_palette = IndexedPicture();
  small_palette.palette.resize(16);
  Surface deep = MakePicture(2, 2, SourceColour);
  deep.bitsPerPixel = 32;
  for (Surface* s : {&alpha, &small_palette, &deep}) {
    Surface target = Target();
    BlitSprite(*s, 0, 0, target, {0, 0, 8, 4});
    EXPECT_EQ(PixelAt(target, 0, 0), Rgb(kBack));
  }
}

// Six columns in three cells make each cell two wide, so cell 7 becomes 2 and shows columns 4 and
// 5. BlitSprite writes the corrected number back into the source surface, so drawing can change
// its source.
TEST(BlitCells, CellBeyondTheCountIsSetToTheLast) {
  Surface source = MakePicture(6, 1, SourceColour);
  source.cellCount = 3;
  source.cell = 7;
  Surface target = Target();
  BlitSprite(source, 0, 0, target, {0, 0, 8, 4});
  EXPECT_EQ(source.cell, 2);
  EXPECT_EQ(PixelAt(target, 0, 0), SourceColour(4, 0));
  EXPECT_EQ(PixelAt(target, 1, 0), SourceColour(5, 0));
  EXPECT_EQ(PixelAt(target, 2, 0), Rgb(kBack));
}

TEST(BlitClip, ClipAndTargetEdgesCutThePicture) {
  Surface source = MakePicture(4, 3, SourceColour);
  Surface target = Target();
  // Partly off the left and top edge, and clipped on the right at column 5.
  BlitSprite(source, -1, -1, target, {0, 0, 2, 4});
  // With the picture at (-1, -1), target (x, y) shows source (x + 1, y + 1).
  EXPECT_EQ(PixelAt(target, 0, 0), SourceColour(1, 1));
  EXPECT_EQ(PixelAt(target, 1, 1), SourceColour(2, 2));
  // Column 2 would show the picture's last column, but the clip ends before it. Row 2 lies below
  // the picture, whose third row lands on row 1.
  EXPECT_EQ(PixelAt(target, 2, 0), Rgb(kBack));
  EXPECT_EQ(PixelAt(target, 0, 2), Rgb(kBack));
  // Past the right and bottom edges nothing is written out of bounds.
  BlitSprite(source, 6, 2, target, {0, 0, 100, 100});
  // The clip is larger than the target here, so the target's own size has to stop the drawing.
  // Only the top left 2 x 2 pixels of the picture fit, and (1, 1) lands in the corner.
  EXPECT_EQ(PixelAt(target, 7, 3), SourceColour(1, 1));
}

}  // namespace
}  // namespace tarv::testing
