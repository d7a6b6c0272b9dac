// BMP files as writers make them: every header size, depth and row order,
// RLE data, bit-field masks, pixel-data offsets, and damaged files.
#include <gtest/gtest.h>

#include "graphics/bmp_decoder.h"
#include "tests/graphics/picture_fixtures.h"

namespace tarv::testing {
namespace {

// The picture most cases encode: 3 x 2, top row red, green, blue; bottom
// row white, black, grey.
const std::vector<std::vector<Bgr>> kPicture = {
    {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}},
    {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}},
};

// Puts blue in the lowest byte and red in the third, so that a value written low byte first gives
// the blue, green, red order of a 24-bit BMP. The red pixel becomes 0xFF0000.
std::vector<std::vector<uint32_t>> Rows24() {
  std::vector<std::vector<uint32_t>> rows;
  for (const auto& row : kPicture) {
    std::vector<uint32_t> values;
    for (Bgr c : row) values.push_back(c.b | (c.g << 8) | (c.r << 16));
    rows.push_back(values);
  }
  return rows;
}

// The ASSERTs on depth and size come first because the loop reads pixels at fixed positions. A
// failed ASSERT ends only this helper, and the calling test goes on.
void ExpectPicture(const Surface& s) {
  ASSERT_EQ(s.bitsPerPixel, 24);
  ASSERT_EQ(s.width, 3);
  ASSERT_EQ(s.height, 2);
  // Three pixels of three bytes make 9, rounded up to a multiple of four.
  EXPECT_EQ(s.stride, 12);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      EXPECT_EQ(PixelOf(s, x, y), kPicture[y][x]) << "x " << x << " y " << y;
    }
  }
}

// Uses EXPECT because GoogleTest's ASSERT needs a function returning void. The surface is returned
// even after a wrong result, so a caller's own checks then run on whatever it holds.
Surface Decode(const std::vector<uint8_t>& file, DibResult expected = DibResult::Ok) {
  Surface s;
  EXPECT_EQ(DecodeBmp(file, s), expected);
  return s;
}

struct HeaderCase {
  const char* name;
  uint32_t headerSize;
  bool topDown;
};

class Bmp24Headers : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(Bmp24Headers, DecodeToTheSamePicture) {
  BmpLayout layout;
  layout.headerSize = GetParam().headerSize;
  layout.width = 3;
  // A negative height means that the first stored row is the top one. The rows are packed in the
  // matching order, so both variants must decode to the same picture.
  layout.height = GetParam().topDown ? -2 : 2;
  layout.pixels = PackRows(Rows24(), 24, GetParam().topDown);
  ExpectPicture(Decode(BuildBmp(layout)));
}

// The 16-byte header ends right after the bit count, so the fields beyond it, compression among
// them, must be taken as zero. The 12-byte one has 16-bit width and height.
INSTANTIATE_TEST_SUITE_P(
    All, Bmp24Headers,
    ::testing::Values(HeaderCase{"Core12", 12, false}, HeaderCase{"Info40", 40, false},
                      HeaderCase{"Info40TopDown", 40, true}, HeaderCase{"Os2v2_64", 64, false},
                      HeaderCase{"Os2v2_16", 16, false}, HeaderCase{"V2_52", 52, false},
                      HeaderCase{"V3_56", 56, false}, HeaderCase{"V4_108", 108, true},
                      HeaderCase{"V5_124", 124, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries are stored blue, green, red. The four-byte form adds a reserved zero; the 12-byte header
// uses the three-byte form.
std::vector<uint8_t> Palette(const std::vector<Bgr>& colours, size_t entry_size = 4) {
  std::vector<uint8_t> out;
  for (Bgr c : colours) {
    out.insert(out.end(), {c.b, c.g, c.r});
    if (entry_size == 4) out.push_back(0);
  }
  return out;
}

TEST(BmpPalette, OneAndFourBitPicturesWidenToEightBitsWithTheSameIndices) {
  for (uint16_t bits : {uint16_t{1}, uint16_t{4}}) {
    BmpLayout layout;
    layout.width = 9;  // a row that ends inside a byte
    layout.height = 2;
    layout.bitCount = bits;
    // The highest index the depth can hold, so all bits of a pixel are set and a wrong shift or
    // mask shows.
    const uint32_t top = bits == 1 ? 1 : 15;
    layout.palette = Palette(std::vector<Bgr>(1u << bits, Bgr{1, 2, 3}));
    // Changes only the red byte, the third of four, of the highest entry. For 15 that is byte 62.
    layout.palette[top * 4 + 2] = 200;
    layout.pixels =
        PackRows({{top, 0, top, 0, 0, 0, 0, 0, top}, {0, 0, 0, 0, 0, 0, 0, 0, 0}}, bits);
    Surface s = Decode(BuildBmp(layout));
    ASSERT_EQ(s.bitsPerPixel, 8) << bits;
    // The table is filled up to 256 entries, as for any 8-bit surface, while coloursUsed still
    // tells how many came from the file: 2 or 16.
    ASSERT_EQ(s.palette.size(), 256u);
    EXPECT_EQ(s.Row(0)[0], top);
    EXPECT_EQ(s.Row(0)[1], 0);
    // Pixel 8 is the first in a new byte: the top bit of the second byte at one bit, the upper
    // half of the fifth at four bits.
    EXPECT_EQ(s.Row(0)[8], top);
    EXPECT_EQ(s.Row(1)[8], 0);
    EXPECT_EQ(s.palette[top].red, 200);
    EXPECT_EQ(s.palette[0].blue, 1);
    EXPECT_EQ(s.coloursUsed, 1u << bits);
  }
}

// With three colours the table takes 12 bytes, and with no offset given the pixels must be found
// right behind it, at 14 + 40 + 12 = 66. A decoder that assumed 256 entries would look past the
// end of the file. Entries that the file lacks stay zero.
TEST(BmpPalette, ColoursUsedLimitsTheTableAndThePixelsFollowIt) {
  BmpLayout layout;
  layout.width = 2;
  layout.height = 1;
  layout.bitCount = 8;
  layout.coloursUsed = 3;
  layout.palette = Palette({{10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
  layout.pixels = {2, 1, 0, 0};
  layout.pixelOffsetField = 0;  // a writer that left the offset out
  Surface s = Decode(BuildBmp(layout));
  ASSERT_EQ(s.bitsPerPixel, 8);
  EXPECT_EQ(s.Row(0)[0], 2);
  EXPECT_EQ(s.Row(0)[1], 1);
  EXPECT_EQ(s.palette[2].blue, 30);
  EXPECT_EQ(s.palette[3].blue, 0);
  EXPECT_EQ(s.coloursUsed, 3u);
}

TEST(BmpPalette, CoreHeaderHasThreeByteEntries) {
  BmpLayout layout;
  layout.headerSize = 12;
  layout.width = 2;
  layout.height = 1;
  layout.bitCount = 8;
  std::vector<Bgr> colours(256);
  // Entry 1 lies at bytes 3 to 5 of the table. Read in steps of four, it would come out as 8, 9, 0
  // instead of 7, 8, 9.
  colours[1] = {7, 8, 9};
  layout.palette = Palette(colours, 3);
  layout.pixels = {1, 0, 0, 0};
  Surface s = Decode(BuildBmp(layout));
  EXPECT_EQ(s.palette[1].blue, 7);
  EXPECT_EQ(s.palette[1].red, 9);
  EXPECT_EQ(s.Row(0)[0], 1);
}

TEST(BmpOffset, AGapBeforeThePixelsIsSkipped) {
  BmpLayout layout;
  layout.width = 3;
  layout.height = 2;
  layout.pixels = PackRows(Rows24(), 24);
  // Six bytes are two whole pixels, so a decoder that started right behind the headers would show
  // the picture shifted.
  layout.gapBeforePixels = 6;
  ExpectPicture(Decode(BuildBmp(layout)));
}

// The real pixels lie behind the full table, at 54 + 1024 = 1078. Trusting the offset 54 would
// read the first table byte, a 0, as the pixel instead of the 5.
TEST(BmpOffset, AnOffsetIntoTheColourTableIsNotBelieved) {
  BmpLayout layout;
  layout.width = 1;
  layout.height = 1;
  layout.bitCount = 8;
  std::vector<Bgr> colours(256);
  colours[5] = {50, 60, 70};
  layout.palette = Palette(colours);
  layout.pixels = {5, 0, 0, 0};
  layout.pixelOffsetField = 54;  // points at the colour table
  Surface s = Decode(BuildBmp(layout));
  EXPECT_EQ(s.Row(0)[0], 5);
}

// The masks stand in the order red, green, blue and, if present, alpha; an empty list means the
// default layout of the depth. pack must place the channels where the masks say, or the case
// contradicts itself.
struct MaskCase {
  const char* name;
  uint32_t headerSize;
  uint16_t bits;
  uint32_t compression;
  std::vector<uint32_t> masks;
  std::function<uint32_t(Bgr)> pack;
};

class BmpBitfields : public ::testing::TestWithParam<MaskCase> {};

// Packs the common picture with the case's own function and allows each channel to be off by 5.
// Grey 128 keeps only 16 of 31 in five bits, which scales back to about 132.
TEST_P(BmpBitfields, ConvertToTwentyFourBits) {
  const MaskCase& c = GetParam();
  BmpLayout layout;
  layout.headerSize = c.headerSize;
  layout.width = 3;
  layout.height = 2;
  layout.bitCount = c.bits;
  layout.compression = c.compression;
  layout.masks = c.masks;
  std::vector<std::vector<uint32_t>> rows;
  for (const auto& row : kPicture) {
    std::vector<uint32_t> values;
    for (Bgr p : row) values.push_back(c.pack(p));
    rows.push_back(values);
  }
  layout.pixels = PackRows(rows, c.bits);
  Surface s = Decode(BuildBmp(layout));
  ASSERT_EQ(s.bitsPerPixel, 24);
  for (int32_t y = 0; y < 2; ++y) {
    for (int32_t x = 0; x < 3; ++x) {
      Bgr want = kPicture[y][x];
      Bgr got = PixelOf(s, x, y);
      // Fewer than 8 bits per channel: the channel scaled to 0..255.
      EXPECT_NEAR(got.b, want.b, 5) << c.name << " " << x << "," << y;
      EXPECT_NEAR(got.g, want.g, 5) << c.name << " " << x << "," << y;
      EXPECT_NEAR(got.r, want.r, 5) << c.name << " " << x << "," << y;
      // The ends of the range must be exact. Shifting 31 back up by three would give only 248, so
      // this catches a decoder that shifts instead of scaling.
      if (want.r == 255) {
        EXPECT_EQ(got.r, 255);
      }
      if (want.g == 0) {
        EXPECT_EQ(got.g, 0);
      }
    }
  }
}

// Keeps the top five bits of each channel: grey 128 becomes 16 three times, or 0x4210.
uint32_t Pack555(Bgr p) {
  return ((p.r >> 3) << 10) | ((p.g >> 3) << 5) | (p.b >> 3);
}
// Green has six bits here, so it loses only two: grey 128 becomes 16, 32, 16, or 0x8410.
uint32_t Pack565(Bgr p) {
  return ((p.r >> 3) << 11) | ((p.g >> 2) << 5) | (p.b >> 3);
}
uint32_t Pack888(Bgr p) {
  return (p.r << 16) | (p.g << 8) | p.b;
}
// The lowest byte is a non-zero alpha, which must neither reach the blue channel nor change the
// colours.
uint32_t PackRgba(Bgr p) {
  return (p.r << 24) | (p.g << 16) | (p.b << 8) | 0x7F;
}

// With a 40-byte header the masks follow it, while the 56-byte and 108-byte ones contain them.
// Compression 3 announces masks and 6 masks with alpha; 0 leaves the layout to the default. The
// zero fourth mask in the V3 case means no alpha.
INSTANTIATE_TEST_SUITE_P(
    All, BmpBitfields,
    ::testing::Values(
        MaskCase{"Rgb555Default", 40, 16, 0, {}, Pack555},
        MaskCase{"Rgb565AfterHeader", 40, 16, 3, {0xF800, 0x07E0, 0x001F}, Pack565},
        MaskCase{"Rgb565InV3Header", 56, 16, 3, {0xF800, 0x07E0, 0x001F, 0}, Pack565},
        MaskCase{"Xrgb8888Default", 40, 32, 0, {}, Pack888},
        MaskCase{
            "RgbaInV4Header", 108, 32, 3, {0xFF000000, 0x00FF0000, 0x0000FF00, 0xFF}, PackRgba},
        MaskCase{"AlphaBitfieldsAfterHeader",
                 40,
                 32,
                 6,
                 {0xFF000000, 0x00FF0000, 0x0000FF00, 0xFF},
                 PackRgba}),
    [](const auto& info) { return std::string(info.param.name); });

// RLE streams are written by hand: (count, value) runs and escapes.
TEST(BmpRle, Rle8RunsLiteralsJumpsAndLineEnds) {
  BmpLayout layout;
  layout.width = 6;
  layout.height = 3;
  layout.bitCount = 8;
  layout.compression = 1;
  layout.palette = Palette(std::vector<Bgr>(256));
  // The data start at the bottom left and work upwards. The run and the literal fill all six
  // bottom pixels, the line end moves to x 0 of the middle row, and the jump leaves from there to
  // x 2 of the top row, so the middle row is never written and stays 0. Of the run of 9 only the
  // four pixels at x 2 to 5 fit.
  layout.pixels = {
      3, 7,              // bottom row: 7 7 7
      0, 3, 1, 2, 3, 0,  // literal 1 2 3 (padded to a word)
      0, 0,              // end of line
      0, 2, 2, 1,        // jump 2 right, 1 up: third row, x 2
      9, 4,              // a run past the right edge is cut
      0, 1,              // end of picture
      5, 5,              // never read
  };
  Surface s = Decode(BuildBmp(layout));
  ASSERT_EQ(s.bitsPerPixel, 8);
  // Row(0) is the top row of the surface, so the row coded first is found in Row(2).
  const uint8_t bottom[6] = {7, 7, 7, 1, 2, 3};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(s.Row(2)[x], bottom[x]) << x;
  for (int x = 0; x < 6; ++x) EXPECT_EQ(s.Row(1)[x], 0) << x;
  const uint8_t top[6] = {0, 0, 4, 4, 4, 4};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(s.Row(0)[x], top[x]) << x;
}

TEST(BmpRle, Rle4AlternatesNibbles) {
  BmpLayout layout;
  layout.width = 6;
  layout.height = 1;
  layout.bitCount = 4;
  layout.compression = 2;
  layout.palette = Palette(std::vector<Bgr>(16));
  // Counts are in pixels, not bytes. The literal's three pixels take two bytes, already a whole
  // word, and the last half byte is unused.
  layout.pixels = {3, 0x12, 0, 3, 0xAB, 0xC0};  // run 1 2 1, literal A B C; no end marker
  Surface s = Decode(BuildBmp(layout));
  const uint8_t want[6] = {1, 2, 1, 0xA, 0xB, 0xC};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(s.Row(0)[x], want[x]) << x;
}

TEST(BmpRle, DataEndingInsideALiteralKeepsWhatItCoded) {
  BmpLayout layout;
  layout.width = 4;
  layout.height = 1;
  layout.bitCount = 8;
  layout.compression = 1;
  layout.palette = Palette(std::vector<Bgr>(256));
  // The literal announces four bytes, but the data stop after two. That still counts as success,
  // and the pixels not reached stay 0.
  layout.pixels = {0, 4, 9, 8};
  Surface s = Decode(BuildBmp(layout));
  EXPECT_EQ(s.Row(0)[0], 9);
  EXPECT_EQ(s.Row(0)[1], 8);
  EXPECT_EQ(s.Row(0)[2], 0);
}

TEST(BmpDamage, MissingPaddingOfTheLastRowIsTolerated) {
  BmpLayout layout;
  layout.width = 3;
  layout.height = 2;
  layout.pixels = PackRows(Rows24(), 24);
  // Each row is 9 bytes plus 3 of padding. Cutting 3 of the 24 bytes removes no pixel, so the
  // picture must be complete.
  layout.pixels.resize(layout.pixels.size() - 3);
  ExpectPicture(Decode(BuildBmp(layout)));
}

// damage changes a valid layout before the file is built, so each case differs from a good file
// only in what it touches.
struct BadCase {
  const char* name;
  std::function<void(BmpLayout&)> damage;
  DibResult expected;
};

class BmpBroken : public ::testing::TestWithParam<BadCase> {};

TEST_P(BmpBroken, IsRefusedWithItsReason) {
  BmpLayout layout;
  layout.width = 3;
  layout.height = 2;
  layout.pixels = PackRows(Rows24(), 24);
  GetParam().damage(layout);
  Surface s = Decode(BuildBmp(layout), GetParam().expected);
  // A refusal must leave the surface empty, with no half-decoded picture.
  EXPECT_TRUE(s.Empty());
}

// Eight bytes are fewer than the 9 that one row of pixels needs. RLE8 is refused at 24 bits as a
// compression, but a top-down RLE picture as a bad header, because there the depth fits and the
// negative height does not.
INSTANTIATE_TEST_SUITE_P(
    All, BmpBroken,
    ::testing::Values(
        BadCase{"PixelsCutShort", [](BmpLayout& s) { s.pixels.resize(8); }, DibResult::Truncated},
        BadCase{"ZeroWidth", [](BmpLayout& s) { s.width = 0; }, DibResult::BadHeader},
        BadCase{"ZeroHeight", [](BmpLayout& s) { s.height = 0; }, DibResult::BadHeader},
        BadCase{"UnknownHeaderSize", [](BmpLayout& s) { s.headerSize = 200; },
                DibResult::BadHeader},
        BadCase{"TwoBitDepth", [](BmpLayout& s) { s.bitCount = 2; }, DibResult::UnsupportedDepth},
        BadCase{"EmbeddedJpeg", [](BmpLayout& s) { s.compression = 4; },
                DibResult::UnsupportedCompression},
        BadCase{"Rle8At24Bits", [](BmpLayout& s) { s.compression = 1; },
                DibResult::UnsupportedCompression},
        BadCase{"TopDownRle",
                [](BmpLayout& s) { s.bitCount = 8, s.compression = 1, s.height = -2; },
                DibResult::BadHeader},
        // Refused from the file size, before anything is allocated.
        BadCase{"ForgedHugeSize", [](BmpLayout& s) { s.width = 30000, s.height = 30000; },
                DibResult::Truncated},
        BadCase{"ForgedHugeRleSize",
                [](BmpLayout& s) {
                  // The length of RLE data says nothing about the decoded size, so the file size
                  // cannot expose this one. The picture's own size, 32000 * 32000 or about a
                  // thousand million bytes, has to be refused instead.
                  s.width = 32000, s.height = 32000, s.bitCount = 8, s.compression = 1;
                  // A full table of 256 four-byte entries, so the case is not refused for a
                  // missing table.
                  s.palette.assign(1024, 0);
                },
                DibResult::TooLarge},
        BadCase{"NegativeWidth", [](BmpLayout& s) { s.width = -3; }, DibResult::BadHeader}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpDamage, FilesShorterThanTheirHeaders) {
  BmpLayout layout;
  layout.width = 3;
  layout.height = 2;
  layout.pixels = PackRows(Rows24(), 24);
  const std::vector<uint8_t> file = BuildBmp(layout);
  // The sizes end at the places where a read could run over: nothing at all, inside the 14-byte
  // file header, right behind it, inside the header's size field, inside its other fields, and one
  // byte short of the full 54.
  for (size_t size : {0, 5, 14, 17, 30, 53}) {
    Surface s;
    EXPECT_EQ(DecodeBmp(std::span(file.data(), size), s), DibResult::Truncated) << size;
  }
}

TEST(BmpDamage, HeightOfMinusTwoToTheThirtyOneIsRefused) {
  BmpLayout layout;
  layout.width = 1;
  // This value has no positive counterpart in 32 bits, so negating it as an int32_t would
  // overflow; the height must be worked out in a wider type.
  layout.height = INT32_MIN;
  layout.pixels = {0, 0, 0, 0};
  Decode(BuildBmp(layout), DibResult::TooLarge);
}

}  // namespace
}  // namespace tarv::testing
