// The image utilities: the pictures and text they write, pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/bmp_decoder.h"
#include "graphics/picture_sheets.h"
#include "shell/platform/encoding.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty byte vector, so it is left to the decoder's result to
// report it. ADD_FAILURE marks the test as failed without leaving it, because a function that
// returns a value can't use the ASSERT macros. The caller goes on with whatever s holds.
Surface ReadBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  Surface s;
  if (DecodeBmp(bytes, s) != DibResult::Ok) ADD_FAILURE() << path << " is no BMP";
  return s;
}

// Binary mode keeps the bytes and line ends as they were written, so the result can be compared
// with Shift-JIS text byte for byte. A missing file reads as an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Width first, then height, as one value that a single assertion can compare and print.
std::array<int32_t, 2> SizeOf(const Surface& s) {
  return {s.width, s.height};
}

// An alpha picture is twice as wide as what it shows: colours in the left half, masks in the
// right. x counts within the visible half, so in a picture 8 wide the mask of x = 3 is read at
// column 7. One channel is enough, as the masks are grey.
uint8_t MaskAt(const Surface& alpha_picture, int32_t x, int32_t y) {
  return PixelAt(alpha_picture, alpha_picture.width / 2 + x, y).blue;
}

// One pixel as drawn on black and on white, with the mask expected from the two. The name becomes
// part of the test's name, so it has to be unique and made of letters, digits or underscores.
struct MaskCase {
  const char* name;
  Pixel onBlack, onWhite;
  uint8_t mask;
};

class AlphaMasks : public ::testing::TestWithParam<MaskCase> {};

// The mask is the sum of the three channels on white less the sum on black, divided by 3 and held
// within 0 to 255.
TEST_P(AlphaMasks, AreTheBrightnessGainedOnWhiteLimitedToAByte) {
  const MaskCase& c = GetParam();
  // Both pictures 2 x 1; the second pixel is equal on both, so nothing is trimmed.
  const Surface b = MakePicture(2, 1, [&](int32_t x, int32_t) {
    return x ? Pixel{1, 2, 3} : c.onBlack;
  });
  const Surface w = MakePicture(2, 1, [&](int32_t x, int32_t) {
    return x ? Pixel{1, 2, 3} : c.onWhite;
  });
  const Surface out = AlphaFromPair(b, w, true);
  // Sizes are asserted, not just expected, before pixels are read, since a wrong size would put
  // the reads below outside the picture.
  ASSERT_EQ(SizeOf(out), (std::array{4, 1}));
  EXPECT_EQ(PixelAt(out, 0, 0), c.onBlack);
  // The visible width is 2, so column 2 holds the mask of pixel 0 and column 3 that of pixel 1.
  EXPECT_EQ(PixelAt(out, 2, 0), (Pixel{c.mask, c.mask, c.mask}));
  EXPECT_EQ(PixelAt(out, 3, 0), (Pixel{0, 0, 0}));  // equal: opaque
}

// The last row gives (0 - 600) / 3 = -200, which would become 56 if it were merely cut to a byte.
const MaskCase kMasks[] = {
    {"Equal", {9, 9, 9}, {9, 9, 9}, 0},
    {"Gain", {10, 20, 30}, {100, 110, 120}, 90},  // (330 - 60) / 3
    {"Truncated", {0, 0, 0}, {1, 1, 0}, 0},       // 2 / 3
    {"FullyTransparent", {0, 0, 0}, {255, 255, 255}, 255},
    {"DarkerOnWhiteIsOpaque", {200, 200, 200}, {0, 0, 0}, 0},  // below 0, not wrapped
};
// Each test is named after its row's name instead of its index.
INSTANTIATE_TEST_SUITE_P(Cases, AlphaMasks, ::testing::ValuesIn(kMasks),
                         [](const auto& info) { return std::string(info.param.name); });

// A 6 x 3 pair whose outer columns and top row are fully transparent
// (black on black, white on white), the rest opaque grey.
Pixel FramedPixel(int32_t x, int32_t y, bool white) {
  // The bottom row is not part of the frame. Red is 70 + x in the opaque part, so a pixel of the
  // result tells which source column it came from.
  const bool frame = x == 0 || x == 5 || y == 0;
  return frame ? (white ? Pixel{255, 255, 255} : Pixel{0, 0, 0}) : Pixel{50, 60, uint8_t(70 + x)};
}

// One column goes on each side and one row at the top: 6 x 3 becomes 4 x 2, and the mask half
// doubles the width to 8. Output pixel (0, 0) is therefore source (1, 1) with red 71, and (3, 1)
// is source (4, 2) with red 74.
TEST(AlphaFromPair, TrimsEqualColumnsOnBothSidesAndRowsFromTheTop) {
  const Surface b =
      MakePicture(6, 3, [](int32_t x, int32_t y) { return FramedPixel(x, y, false); });
  const Surface w = MakePicture(6, 3, [](int32_t x, int32_t y) { return FramedPixel(x, y, true); });
  const Surface out = AlphaFromPair(b, w, true);
  ASSERT_EQ(SizeOf(out), (std::array{8, 2}));
  EXPECT_EQ(PixelAt(out, 0, 0), (Pixel{50, 60, 71}));
  EXPECT_EQ(PixelAt(out, 3, 1), (Pixel{50, 60, 74}));
  EXPECT_EQ(MaskAt(out, 0, 0), 0);
  // With trimming off the frame stays, so the last visible pixel lies in the transparent right
  // column and has the mask 255.
  const Surface untrimmed = AlphaFromPair(b, w, false);
  EXPECT_EQ(SizeOf(untrimmed), (std::array{12, 3}));
  EXPECT_EQ(MaskAt(untrimmed, 5, 2), 255);
}

// Columns are removed only in equal numbers from both sides. Column 0 is still transparent here,
// but the opaque column 5 stops the trimming on both sides, so the width stays 2 * 6 = 12.
TEST(AlphaFromPair, KeepsBothSidesWhenOnlyOneIsTransparent) {
  auto one_side = [](int32_t x, int32_t y, bool white) {
    return x == 5 ? Pixel{40, 40, 40} : FramedPixel(x, y, white);
  };
  const Surface b = MakePicture(6, 3, [&](int32_t x, int32_t y) { return one_side(x, y, false); });
  const Surface w = MakePicture(6, 3, [&](int32_t x, int32_t y) { return one_side(x, y, true); });
  EXPECT_EQ(SizeOf(AlphaFromPair(b, w, true)),
            (std::array{12, 3}));  // the top row has an opaque pixel too
}

// The smaller width and the smaller height count: min(5, 3) = 3 and min(2, 4) = 2, then 3 is
// doubled for the masks.
TEST(AlphaFromPair, UsesTheAreaBothPicturesHave) {
  const Surface b = SolidPicture(5, 2, 0x000000);
  const Surface w = SolidPicture(3, 4, 0xFFFFFF);
  const Surface out = AlphaFromPair(b, w, false);
  EXPECT_EQ(SizeOf(out), (std::array{6, 2}));
  EXPECT_EQ(MaskAt(out, 2, 1), 255);
}

TEST(CutSheet, CutsEqualPiecesColumnByColumnAndNothingForZeroCounts) {
  // Each pixel stores its own coordinates, which shows where a piece was cut from.
  const Surface sheet = MakePicture(7, 4, [](int32_t x, int32_t y) {
    return Pixel{uint8_t(x), uint8_t(y), 0};
  });
  // Pieces come out column by column, so piece (column, row) has the index column * 2 + row, and
  // (2, 1) is number 5. The sheet's seventh column is left over and belongs to no piece.
  const std::vector<Surface> pieces = CutSheet(sheet, 3, 2);
  ASSERT_EQ(pieces.size(), 6u);
  // Piece width 7 / 3 = 2; piece (2, 1) starts at (4, 2).
  EXPECT_EQ(SizeOf(pieces[5]), (std::array{2, 2}));
  EXPECT_EQ(PixelAt(pieces[5], 0, 0), (Pixel{4, 2, 0}));
  EXPECT_EQ(PixelAt(pieces[5], 1, 1), (Pixel{5, 3, 0}));
  EXPECT_TRUE(CutSheet(sheet, 0, 2).empty());
  EXPECT_TRUE(CutSheet(sheet, 3, 0).empty());
  // 7 / 8 is 0 in whole numbers, so the pieces would have no width.
  EXPECT_TRUE(CutSheet(sheet, 8, 1).empty());  // pieces under a pixel
}

TEST(JoinSideBySide, StandsBothOnTheBottomRowAndLeavesMissingRowsBlack) {
  const Surface old_out = SolidPicture(3, 2, 0x112233);
  const Surface added = SolidPicture(2, 4, 0x445566);
  const Surface joined = JoinSideBySide(old_out, added);
  // The widths add up, but the height is that of the second picture. The 2 rows of the first one
  // therefore land on rows 2 and 3 of 4.
  ASSERT_EQ(SizeOf(joined), (std::array{5, 4}));
  EXPECT_EQ(PixelAt(joined, 0, 3), Rgb(0x112233));
  EXPECT_EQ(PixelAt(joined, 2, 2), Rgb(0x112233));
  EXPECT_EQ(PixelAt(joined, 2, 1), Rgb(0));  // the old picture has no such row
  EXPECT_EQ(PixelAt(joined, 3, 0), Rgb(0x445566));
  // A taller old picture loses its top rows.
  const Surface cut = JoinSideBySide(SolidPicture(1, 6, 0x0000FF), SolidPicture(1, 2, 0xFF0000));
  // The height is again the second picture's, 2, although the first one has 6 rows.
  EXPECT_EQ(SizeOf(cut), (std::array{2, 2}));
  EXPECT_EQ(PixelAt(cut, 0, 0), Rgb(0x0000FF));
}

// GoogleTest builds a new fixture for each test, so each has a WorkingFolder of its own. The file
// count in the bmpcut test relies on nothing else being in it.
class UtilityCommands : public SceneTest {
 protected:
  WorkingFolder folder;
};

TEST_F(UtilityCommands, Bw2aFamilyWritesIntoTheOutFolder) {
  // The second pixel is equal in both files, which keeps its column from being trimmed away.
  folder.WriteBmp("a_b.bmp", 2, 1, [](int32_t x, int32_t) { return x ? 0x010203u : 0x000000u; });
  folder.WriteBmp("a_w.bmp", 2, 1, [](int32_t x, int32_t) { return x ? 0x010203u : 0x3C3C3Cu; });
  Run("bw2a \"a\"");
  Surface out = ReadBmp("out/a.bmp");
  ASSERT_EQ(SizeOf(out), (std::array{4, 1}));
  // 0x3C is 60 in each channel, so the mask is (180 - 0) / 3 = 60.
  EXPECT_EQ(MaskAt(out, 0, 0), 60);
  EXPECT_EQ(MaskAt(out, 1, 0), 0);
  Run("bw2a2 \"a\"");  // against pure white: (765 - 0) / 3 and (765 - 6) / 3
  out = ReadBmp("out/a.bmp");
  EXPECT_EQ(MaskAt(out, 0, 0), 255);
  EXPECT_EQ(MaskAt(out, 1, 0), 253);
  fs::create_directories("b");
  fs::create_directories("w");
  // Black against white is transparent everywhere, so trimming would have removed columns or rows.
  // The full 3 x 2 size, doubled to 6 x 2, proves that bw2a3 leaves it out.
  folder.WriteBmp("b/p.bmp", 3, 2, [](int32_t, int32_t) { return 0u; });
  folder.WriteBmp("w/p.bmp", 3, 2, [](int32_t, int32_t) { return 0xFFFFFFu; });
  Run("bw2a3 \"p.bmp\"");
  EXPECT_EQ(SizeOf(ReadBmp("out/p.bmp")), (std::array{6, 2}));  // not trimmed
  Run("bw2a \"missing\"");
  EXPECT_FALSE(fs::exists("out/missing.bmp"));
}

// A piece's name is an underscore, the whole file name with its extension, the column, the row and
// a further .bmp. A 4 x 2 sheet cut 2 by 2 gives pieces of 2 x 1.
TEST_F(UtilityCommands, BmpcutNamesEachPieceByFileColumnAndRow) {
  folder.WriteBmp("s.bmp", 4, 2, [](int32_t x, int32_t y) { return uint32_t(x * 16 + y); });
  Run("bmpcut \"s.bmp\",2,2");
  for (const char* name : {"_s.bmp00.bmp", "_s.bmp01.bmp", "_s.bmp10.bmp", "_s.bmp11.bmp"}) {
    EXPECT_TRUE(fs::exists(name)) << name;
  }
  const Surface piece = ReadBmp("_s.bmp10.bmp");
  EXPECT_EQ(SizeOf(piece), (std::array{2, 1}));
  // Piece 10 is column 1, row 0 and starts at sheet column 2, so its pixel 1 is sheet column 3,
  // with the colour 3 * 16 + 0.
  EXPECT_EQ(PixelAt(piece, 1, 0), Rgb(3 * 16));
  Run("bmpcut \"s.bmp\",0,2");
  // The sheet and its four pieces make 5 entries; the cut with a zero count must not have added
  // one.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 5);
}

// The first run finds no out.bmp and writes the picture alone; the second joins the picture to the
// right of that result. Column 100 starts the second copy with colour 0, and column 199 ends it
// with 99.
TEST_F(UtilityCommands, ChainbmpTwiceDoublesTheWidth) {
  folder.WriteBmp("c.bmp", 100, 3, [](int32_t x, int32_t) { return uint32_t(x); });
  Run("chainbmp \"c.bmp\"");
  EXPECT_EQ(SizeOf(ReadBmp("out.bmp")), (std::array{100, 3}));
  Run("chainbmp \"c.bmp\"");
  const Surface chained = ReadBmp("out.bmp");
  EXPECT_EQ(SizeOf(chained), (std::array{200, 3}));
  EXPECT_EQ(PixelAt(chained, 199, 2), Rgb(99));
  EXPECT_EQ(PixelAt(chained, 100, 0), Rgb(0));
}

// Each channel is compared with the same channel of the next pixel, and every difference that
// occurs is listed with its count, lowest first. Three pixels make two pairs of three channels, so
// the counts add up to 6.
TEST_F(UtilityCommands, GrptestWritesTheDifferencesOfNeighbours) {
  folder.WriteBmp("g.bmp", 3, 1, [](int32_t x, int32_t) { return x ? 0x050A0Fu : 0x0A0A0Au; });
  Run("grptest \"g.bmp\"");
  // Blue 10 -> 15 (+5), green 10 -> 10, red 10 -> 5 (-5), then three zeros.
  EXPECT_EQ(ReadText("out.txt"), shell::Sjis("\"g.bmp\" 解析結果\n-5 = 1\n0 = 4\n5 = 1\n"));
  // The command also shows the picture in the window, from the top left corner.
  EXPECT_EQ(Window(2, 0), Rgb(0x050A0F));
}

TEST_F(UtilityCommands, ConvgifPutsAPictureOnTheBackgroundAtTheCorner) {
  folder.WriteBmp("small.bmp", 2, 2,
                  [](int32_t x, int32_t y) { return uint32_t(0x100000 * (x + 2 * y + 1)); });
  Run("convgif \"small.bmp\"");
  // A reference, so the last check sees the background as it is after the failing commands.
  const Surface& bg = state.graphics.scene.backgroundSurface;
  EXPECT_EQ(PixelAt(bg, 1, 1), Rgb(0x400000));
  EXPECT_EQ(PixelAt(bg, 2, 0), Rgb(0));
  // The file ends just after the signature, so it is recognisable as a GIF but can't be decoded.
  // Neither this file nor a missing one may disturb the picture already on the background.
  std::ofstream("broken.gif") << "GIF89a\x01";
  Run("convgif \"broken.gif\":convgif \"missing.gif\"");
  EXPECT_EQ(PixelAt(bg, 0, 0), Rgb(0x100000));
}

TEST_F(UtilityCommands, ConvgifReadsAGifAsItsBmpTwin) {
  const fs::path dir = fs::path(TARV_TEST_DATA) /
                       "../../../build-test-pictures/usr/libexec/installed-tests/SDL2_image";
  if (!fs::exists(dir / "palette.gif")) GTEST_SKIP() << "test pictures not fetched";
  fs::copy_file(dir / "palette.gif", "palette.gif");
  fs::copy_file(dir / "palette.bmp", "palette.bmp");
  Run("convgif \"palette.gif\"");
  // A copy and not a reference, because the next convgif replaces the background it is compared
  // with.
  const Surface from_gif = state.graphics.scene.backgroundSurface;
  Run("convgif \"palette.bmp\"");
  EXPECT_EQ(from_gif.pixels, state.graphics.scene.backgroundSurface.pixels);
}

TEST_F(UtilityCommands, CreatedummyWritesAWhitePictureWithTheNameBelowTheMiddle) {
  Run("createdummy \"dummy.bmp\"", true);  // a definition-block command
  const Surface dummy = ReadBmp("dummy.bmp");
  ASSERT_EQ(SizeOf(dummy), (std::array{640, 480}));
  // ink counts the pixels that are not white, stray those of them that lie outside the name's area
  // or are not pure black.
  int32_t ink = 0, stray = 0;
  for (int32_t y = 0; y < 480; ++y) {
    for (int32_t x = 0; x < 640; ++x) {
      if (PixelAt(dummy, x, y) == Rgb(0xFFFFFF)) continue;
      ++ink;
      // The name may cover rows 180 to 279 and, at 50 pixels for each of its nine characters,
      // columns 0 to 449. A grey pixel is stray too, so smoothed letter edges would fail.
      if (y < 180 || y >= 280 || x >= 9 * 50 || PixelAt(dummy, x, y) != Rgb(0)) ++stray;
    }
  }
  if (ink == 0) GTEST_SKIP() << "no font draws the name";
  EXPECT_EQ(stray, 0);
}

TEST_F(UtilityCommands, Font2bmpWritesOneCellPerCharacterWhiteOnBlack) {
  Run("font2bmp \"\",8,12");
  const Surface sheet = ReadBmp("testfont.bmp");
  ASSERT_EQ(SizeOf(sheet), (std::array{57 * 8, 12}));
  int32_t space_ink = 0, zero_ink = 0;
  for (int32_t y = 0; y < 12; ++y) {
    // Only the first two cells are looked at: columns 0 to 7 hold the space, columns 8 to 15 the
    // digit zero.
    for (int32_t x = 0; x < 16; ++x) {
      const Pixel p = PixelAt(sheet, x, y);
      EXPECT_TRUE(p == Rgb(0) || p == Rgb(0xFFFFFF));
      if (p != Rgb(0)) ++(x < 8 ? space_ink : zero_ink);
    }
  }
  EXPECT_EQ(space_ink, 0);
  if (zero_ink == 0) GTEST_SKIP() << "no font draws the digits";
}

TEST_F(UtilityCommands, PanoramatestStretchesTheOuterColumnsFromTheirInnerRows) {
  // Blue is 5 times the row, so a blue value divided by 5 names the source row; the largest, 5 *
  // 47 = 235, still fits a byte.
  SetBackground(MakePicture(64, 48, [](int32_t, int32_t y) {
    return Pixel{uint8_t(5 * y), 1, 2};
  }));
  Run("panoramatest");
  // Column 0: s = trunc(64 (1 - cos(-1.57)) / 24) = 2, rows 2 .. 45 over 48.
  EXPECT_EQ(Window(0, 0), (Pixel{10, 1, 2}));
  // Row 47 reads source row 2 + trunc(47 * 44 / 48) = 2 + 43 = 45, hence blue 225.
  EXPECT_EQ(Window(0, 47), (Pixel{225, 1, 2}));
  EXPECT_EQ(Window(0, 24), (Pixel{5 * (2 + 22), 1, 2}));  // 24 * 44 / 48 = 22
  // Near the middle s is 0: the column is as composed.
  EXPECT_EQ(Window(32, 0), (Pixel{0, 1, 2}));
  // Halfway to the left edge s is still 0, as 235 = 5 * 47 shows.
  EXPECT_EQ(Window(16, 47), (Pixel{235, 1, 2}));
}

TEST_F(UtilityCommands, SpRgbGradationPaintsTheKeyPixelsFromTheFirstToTheLastKeyRow) {
  // Visible 3 x 5 with its mask; the key colour #00ff00 in rows 1 .. 3.
  Surface picture = MakePicture(6, 5, [](int32_t x, int32_t y) {
    if (x >= 3) return Pixel{7, 7, 7};
    return (y >= 1 && y <= 3 && x != 1) ? Rgb(0x00FF00) : Rgb(0x123456);
  });
  picture.mode = kModeAlpha;
  PutSprite(9, std::move(picture), 10, 10);
  // Emptied here so that the area checked at the end comes from the command and not from placing
  // the sprite.
  state.graphics.scene.dirty = {};
  // After the sprite number come the first colour, the last colour and the key colour, each as
  // red, green, blue, and then the mask value for the painted pixels.
  Run("sp_rgb_gradation 9,200,0,10,0,100,20,0,255,0,99");
  const Surface& s = state.graphics.scene.sprites[9].surface;
  EXPECT_EQ(PixelAt(s, 0, 1), (Pixel{10, 0, 200}));
  // Row 2 lies halfway between key rows 1 and 3: blue 10 + 10 / 2 = 15, green 100 / 2 = 50, red
  // 200 - 200 / 2 = 100.
  EXPECT_EQ(PixelAt(s, 2, 2), (Pixel{15, 50, 100}));  // k = 1 of 2
  EXPECT_EQ(PixelAt(s, 0, 3), (Pixel{20, 100, 0}));
  EXPECT_EQ(PixelAt(s, 1, 2), Rgb(0x123456));
  // Column 3 is the mask of column 0, which was painted, so it takes the new value 99. Column 4
  // belongs to column 1, which lacks the key colour, and keeps its 7.
  EXPECT_EQ(PixelAt(s, 3, 1), (Pixel{99, 99, 99}));
  EXPECT_EQ(PixelAt(s, 4, 1), (Pixel{7, 7, 7}));
  EXPECT_EQ(state.graphics.scene.dirty.left, 10);
  EXPECT_EQ(state.graphics.scene.dirty.bottom, 16);
}

// The first and the last key row are the same here, so there is no distance to divide by, and the
// first colour has to come out unchanged.
TEST_F(UtilityCommands, SpRgbGradationWithOneKeyRowUsesTheFirstColour) {
  PutSprite(9,
            MakePicture(2, 3, [](int32_t, int32_t y) { return y == 1 ? Rgb(0xFF00FF) : Rgb(0); }),
            0, 0);
  Run("sp_rgb_gradation 9,1,2,3,4,5,6,255,0,255,0");
  EXPECT_EQ(PixelAt(state.graphics.scene.sprites[9].surface, 1, 1), Rgb(0x010203));
  Run("sp_rgb_gradation -1,1,2,3,4,5,6,255,0,255,0");  // no frame picture: nothing
}

}  // namespace
}  // namespace tarv::testing
