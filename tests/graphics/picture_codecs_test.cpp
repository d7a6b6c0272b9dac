// JPEG and PNG pictures: colours, row order, every PNG colour type, the
// alpha-to-mask layout, and damaged files.
#include <gtest/gtest.h>

#include "graphics/jpeg_decoder.h"
#include "graphics/png_decoder.h"
#include "tests/graphics/picture_fixtures.h"

namespace tarv::testing {
namespace {

// Decodes JPEG and PNG bytes into a Surface and compares its pixels, read as blue, green, red from
// the top row down. JPEG input comes from fixture files and is lossy, so this helper allows a
// tolerance for each channel; PNG input is built sample by sample in the test and has to match
// exactly. Damaged input has to return an error and leave the surface empty, except for a JPEG
// that is cut late in its data.
void ExpectNear(Bgr got, Bgr want, int tolerance, const char* where) {
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
}

TEST(Jpeg, DecodesColoursUprightAtThePictureSize) {
  Surface s;
  ASSERT_EQ(DecodeJpeg(ReadFixture("quadrants.jpg"), s), CodecResult::Ok);
  ASSERT_EQ(s.width, 16);
  ASSERT_EQ(s.height, 16);
  EXPECT_EQ(s.bitsPerPixel, 24);
  // 16 pixels of 3 bytes are already a multiple of 4, so the row needs no padding.
  EXPECT_EQ(s.stride, 48);
  // Four different corners reveal a flipped picture or swapped red and blue. The sample points
  // stay away from the borders between the colours, where lossy compression blurs them.
  ExpectNear(PixelOf(s, 3, 3), {0, 0, 255}, 8, "top left red");
  ExpectNear(PixelOf(s, 12, 3), {0, 255, 0}, 8, "top right green");
  ExpectNear(PixelOf(s, 3, 12), {255, 0, 0}, 8, "bottom left blue");
  ExpectNear(PixelOf(s, 12, 12), {255, 255, 255}, 8, "bottom right white");
}

TEST(Jpeg, GreyscaleComesOutGrey) {
  Surface s;
  ASSERT_EQ(DecodeJpeg(ReadFixture("grey.jpg"), s), CodecResult::Ok);
  ASSERT_EQ(s.width, 8);
  // Grey has to be widened to three equal bytes per pixel, as PixelOf steps three bytes at a time.
  for (int32_t y = 0; y < 8; ++y) {
    for (int32_t x = 0; x < 8; ++x) ExpectNear(PixelOf(s, x, y), {128, 128, 128}, 2, "grey");
  }
}

TEST(Jpeg, DamagedFilesFailWithoutPixels) {
  const std::vector<uint8_t> good = ReadFixture("quadrants.jpg");
  // In turn: an empty file, a start marker with nothing after it, a picture cut after 40 bytes,
  // and a file of another format.
  std::vector<std::vector<uint8_t>> broken = {
      {},
      {0xFF, 0xD8},
      std::vector<uint8_t>(good.begin(), good.begin() + 40),
      BuildBmp(BmpLayout{}),
  };
  for (const auto& bytes : broken) {
    // A new surface for every input, so that Empty() cannot reflect an earlier one.
    Surface s;
    EXPECT_EQ(DecodeJpeg(bytes, s), CodecResult::Broken) << bytes.size();
    EXPECT_TRUE(s.Empty());
  }
  // Data cut inside the scan: what was decoded stays, the rest is filled.
  Surface s;
  EXPECT_EQ(DecodeJpeg(std::span(good.data(), good.size() - 20), s), CodecResult::Ok);
  EXPECT_EQ(s.width, 16);
}

TEST(Png, RgbIsExact) {
  PngLayout layout;
  layout.width = 3;
  layout.height = 2;
  // Samples are given as red, green, blue, while the surface stores blue first: 1, 2, 3 is read
  // back as 3, 2, 1.
  layout.rows = {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {1, 2, 3, 250, 251, 252, 9, 8, 7}};
  Surface s;
  ASSERT_EQ(DecodePng(BuildPng(layout), s), CodecResult::Ok);
  ASSERT_EQ(s.bitsPerPixel, 24);
  ASSERT_EQ(s.width, 3);
  // 3 pixels take 9 bytes, padded to 12 so that rows start at multiples of 4.
  EXPECT_EQ(s.stride, 12);
  EXPECT_EQ(PixelOf(s, 0, 0), (Bgr{0, 0, 255}));
  EXPECT_EQ(PixelOf(s, 2, 0), (Bgr{255, 0, 0}));
  EXPECT_EQ(PixelOf(s, 0, 1), (Bgr{3, 2, 1}));
  EXPECT_EQ(PixelOf(s, 1, 1), (Bgr{252, 251, 250}));
}

TEST(Png, OtherColourTypesAndDepths) {
  PngLayout grey1;  // 1-bit grey
  grey1.width = 3;
  grey1.depth = 1;
  grey1.colourType = 0;
  grey1.rows = {{1, 0, 1}};
  PngLayout palette;  // 4-bit palette
  palette.width = 2;
  palette.depth = 4;
  palette.colourType = 3;
  palette.palette = {10, 20, 30, 40, 50, 60};
  palette.rows = {{1, 0}};
  PngLayout rgb16;  // 16-bit RGB: the high byte counts
  rgb16.width = 1;
  rgb16.depth = 16;
  rgb16.rows = {{0xFFFF, 0x8080, 0x0000}};
  // One surface serves all three pictures, so each decode also has to replace the previous result,
  // whose width differs.
  Surface s;
  ASSERT_EQ(DecodePng(BuildPng(grey1), s), CodecResult::Ok);
  // A 1-bit sample is spread over the full range: 1 becomes 255, not 1.
  EXPECT_EQ(PixelOf(s, 0, 0), (Bgr{255, 255, 255}));
  EXPECT_EQ(PixelOf(s, 1, 0), (Bgr{0, 0, 0}));
  ASSERT_EQ(DecodePng(BuildPng(palette), s), CodecResult::Ok);
  // Index 1 picks the second palette entry, RGB 40, 50, 60.
  EXPECT_EQ(PixelOf(s, 0, 0), (Bgr{60, 50, 40}));
  EXPECT_EQ(PixelOf(s, 1, 0), (Bgr{30, 20, 10}));
  ASSERT_EQ(DecodePng(BuildPng(rgb16), s), CodecResult::Ok);
  EXPECT_EQ(PixelOf(s, 0, 0), (Bgr{0, 128, 255}));
}

PngLayout TwoCellsWithAlpha() {
  PngLayout layout;  // 4 x 1 RGBA: two cells of two pixels
  layout.width = 4;
  layout.colourType = 6;
  layout.rows = {{200, 100, 50, 255, 1, 2, 3, 0, 9, 9, 9, 128, 40, 50, 60, 255}};
  return layout;
}

TEST(Png, AlphaBecomesTheMaskHalfOfEveryCell) {
  Surface s;
  // The 2 is the number of cells. The split has to be known while decoding, since each mask goes
  // right behind its own cell and not behind the whole picture.
  ASSERT_EQ(DecodePng(BuildPng(TwoCellsWithAlpha()), s, /*alpha_to_mask=*/true, 2),
            CodecResult::Ok);
  ASSERT_EQ(s.width, 8);  // each cell: 2 colour pixels, then 2 mask pixels
  // The mask is 255 minus alpha, so white means transparent: alpha 255, 0, 128 gives 0, 255, 127.
  // The colours are stored unmixed, even under alpha 0, where 3, 2, 1 survives.
  const Bgr want[8] = {{50, 100, 200}, {3, 2, 1},    {0, 0, 0},       {255, 255, 255},
                       {9, 9, 9},      {60, 50, 40}, {127, 127, 127}, {0, 0, 0}};
  for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(PixelOf(s, x, 0), want[x]) << x;
}

TEST(Png, TransparentColourCountsAsAlpha) {
  PngLayout layout;
  layout.width = 2;
  layout.rows = {{10, 20, 30, 1, 1, 1}};
  // The chunk holds two bytes per sample, high byte first, even for a picture of depth 8.
  layout.transparency = {0, 1, 0, 1, 0, 1};  // RGB 1,1,1 is transparent
  Surface s;
  ASSERT_EQ(DecodePng(BuildPng(layout), s, true, 1), CodecResult::Ok);
  ASSERT_EQ(s.width, 4);
  // Pixels 2 and 3 are the mask: the first colour does not match and is opaque, the second matches
  // and is fully transparent.
  EXPECT_EQ(PixelOf(s, 2, 0), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelOf(s, 3, 0), (Bgr{255, 255, 255}));
}

TEST(Png, WithoutModeAlphaTransparencyLiesOnBlack) {
  Surface s;
  ASSERT_EQ(DecodePng(BuildPng(TwoCellsWithAlpha()), s), CodecResult::Ok);
  ASSERT_EQ(s.width, 4);
  EXPECT_EQ(PixelOf(s, 0, 0), (Bgr{50, 100, 200}));
  // With no mask to carry the transparency, alpha is applied to the colour itself: alpha 0 turns
  // 1, 2, 3 black.
  EXPECT_EQ(PixelOf(s, 1, 0), (Bgr{0, 0, 0}));
  EXPECT_EQ(PixelOf(s, 3, 0), (Bgr{60, 50, 40}));
}

TEST(Png, OpaquePictureInModeAlphaIsLeftAsItIs) {
  PngLayout layout;
  layout.width = 2;
  layout.rows = {{1, 2, 3, 4, 5, 6}};
  Surface s;
  ASSERT_EQ(DecodePng(BuildPng(layout), s, true, 1), CodecResult::Ok);
  // Without an alpha channel or a transparent colour no mask half is added; otherwise the width
  // would be 4.
  EXPECT_EQ(s.width, 2);
}

TEST(Png, DamagedFilesFailWithoutPixels) {
  PngLayout layout;
  layout.width = 3;
  layout.height = 2;
  layout.rows = {{255, 0, 0, 0, 255, 0, 0, 0, 255}, {1, 2, 3, 250, 251, 252, 9, 8, 7}};
  const std::vector<uint8_t> good = BuildPng(layout);
  std::vector<uint8_t> bad_crc = good;
  // Signature 8, length 4, type 4 and IHDR data 13 add up to 29, the first byte of the checksum.
  bad_crc[29] ^= 0xFF;  // inside IHDR's CRC
  PngLayout huge = layout;
  huge.width = 100000;
  // The first cut ends inside IHDR, after the width. The second takes the 12 bytes of IEND, the 4
  // of IDAT's checksum and the last 4 of the compressed data; unlike a JPEG, such a picture is
  // refused.
  std::vector<std::vector<uint8_t>> broken = {{},
                                              std::vector<uint8_t>(good.begin(), good.begin() + 20),
                                              std::vector<uint8_t>(good.begin(), good.end() - 20),
                                              bad_crc};
  for (const auto& bytes : broken) {
    Surface s;
    EXPECT_EQ(DecodePng(bytes, s), CodecResult::Broken) << bytes.size();
    EXPECT_TRUE(s.Empty());
  }
  Surface s;
  // The header claims 100000 columns while the rows hold three pixels. Any failure code is
  // accepted here, not just Broken.
  EXPECT_NE(DecodePng(BuildPng(huge), s), CodecResult::Ok);
  EXPECT_TRUE(s.Empty());
}

}  // namespace
}  // namespace tarv::testing
