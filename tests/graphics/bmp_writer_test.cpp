// BMP writing: the headers, 8-bit colour tables, round trips through the
// decoder, and a failed write that leaves the earlier file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "graphics/bmp_decoder.h"
#include "graphics/bmp_writer.h"
#include "tests/graphics/picture_fixtures.h"

namespace tarv::testing {
namespace {

// Encodes small surfaces as BMP files, checks sizes and header fields at their byte offsets, and
// decodes the bytes again to compare them with the source. Field32 reads one little-endian 32-bit
// field and leaves it to the caller that the buffer reaches that far. The saving tests go through
// real files under relative names, and the last tests pin down surface sizes and the values a
// reset restores.
uint32_t Field32(const std::vector<uint8_t>& b, size_t at) {
  return ReadLe32(b.data() + at);
}

TEST(BmpWriter, TwentyFourBitRoundTrip) {
  Surface s;
  ASSERT_EQ(CreateSurface(s, 5, 3), SurfaceResult::Ok);
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 5; ++x) SetPixel(s, x, y, Bgr{uint8_t(x), uint8_t(y), 9});
  }
  const std::vector<uint8_t> file = EncodeBmp(s);
  // Five pixels take 15 bytes, padded to 16 for 4-byte alignment; 54 is the 14-byte file header
  // plus the 40-byte info header.
  ASSERT_EQ(file.size(), 54u + 16 * 3);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Field32(file, 2), file.size());
  EXPECT_EQ(Field32(file, 10), 54u);
  EXPECT_EQ(Field32(file, 14), 40u);
  EXPECT_EQ(Field32(file, 18), 5u);
  EXPECT_EQ(Field32(file, 22), 3u);  // positive: rows bottom-up
  EXPECT_EQ(ReadLe16(file.data() + 28), 24);
  EXPECT_EQ(Field32(file, 30), 0u);  // no compression
  EXPECT_EQ(Field32(file, 46), 0u);  // colours used
  Surface back;
  ASSERT_EQ(DecodeBmp(file, back), DibResult::Ok);
  // This compares whole buffers, so the padding byte of each row has to match as well as the
  // pixels.
  EXPECT_EQ(back.pixels, s.pixels);
}

TEST(BmpWriter, EightBitPictureWithColoursUsedZeroGetsAFullTable) {
  Surface s;
  ASSERT_EQ(CreateSurface(s, 3, 2, 8), SurfaceResult::Ok);
  s.palette[200] = PaletteEntry{1, 2, 3, 0};
  s.Row(0)[2] = 200;
  const std::vector<uint8_t> file = EncodeBmp(s);
  // 54 header bytes plus 256 entries of 4 bytes put the pixels at 1078.
  EXPECT_EQ(Field32(file, 10), 1078u);
  EXPECT_EQ(file.size(), 1078u + 4 * 2);
  // Entry 200 starts at byte 854 and its blue is stored first, so the 1 appears here.
  EXPECT_EQ(file[54 + 200 * 4], 1);
  Surface back;
  ASSERT_EQ(DecodeBmp(file, back), DibResult::Ok);
  EXPECT_EQ(back.Row(0)[2], 200);
  EXPECT_EQ(back.palette[200].red, 3);
}

TEST(BmpWriter, EightBitPictureKeepsItsColoursUsed) {
  BmpLayout layout;
  layout.bitCount = 8;
  layout.coloursUsed = 16;
  layout.palette.assign(64, 5);
  layout.pixels = {15, 0, 0, 0};
  Surface s;
  ASSERT_EQ(DecodeBmp(BuildBmp(layout), s), DibResult::Ok);
  const std::vector<uint8_t> file = EncodeBmp(s);
  // 16 entries of 4 bytes: the table is not widened to 256, and the pixels start at 118.
  EXPECT_EQ(Field32(file, 10), 54u + 64);
  EXPECT_EQ(Field32(file, 46), 16u);
}

class SaveBmpFile : public ::testing::Test {
 protected:
  EngineInFolder engine;
};

TEST_F(SaveBmpFile, ReplacesTheFileAndLeavesNoTemporaryFile) {
  Surface s;
  ASSERT_EQ(CreateSurface(s, 2, 2), SurfaceResult::Ok);
  engine.Write("shot.bmp", {1, 2, 3});
  ASSERT_EQ(SaveBmp(s, "shot.bmp"), SaveBmpResult::Ok);
  EXPECT_EQ(std::filesystem::file_size("shot.bmp"), 54u + 16);
  // A leftover shot.bmp.writing would raise this count to 3.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2);  // shot.bmp, temp/
}

TEST_F(SaveBmpFile, AFailedWriteKeepsTheEarlierFile) {
  Surface s;
  ASSERT_EQ(CreateSurface(s, 2, 2), SurfaceResult::Ok);
  engine.Write("shot.bmp", {1, 2, 3});
  std::filesystem::create_directory("shot.bmp.writing");  // the temporary file cannot be made
  EXPECT_EQ(SaveBmp(s, "shot.bmp"), SaveBmpResult::CannotWrite);
  EXPECT_EQ(std::filesystem::file_size("shot.bmp"), 3u);
  Surface empty;
  EXPECT_EQ(SaveBmp(empty, "other.bmp"), SaveBmpResult::EmptySurface);
  EXPECT_FALSE(std::filesystem::exists("other.bmp"));
}

TEST(SurfaceCreation, RefusesAbsurdSizes) {
  Surface s;
  EXPECT_EQ(CreateSurface(s, 0, 5), SurfaceResult::BadSize);
  EXPECT_EQ(CreateSurface(s, 5, -1), SurfaceResult::BadSize);
  EXPECT_EQ(CreateSurface(s, 40000, 1), SurfaceResult::BadSize);
  EXPECT_EQ(CreateSurface(s, 4, 4, 16), SurfaceResult::BadSize);
  // Each side is below the 40000 refused above, but 30000 rows of 90000 bytes come to 2.7 billion
  // bytes.
  EXPECT_EQ(CreateSurface(s, 30000, 30000), SurfaceResult::TooLarge);
  EXPECT_TRUE(s.Empty());
  ASSERT_EQ(CreateSurface(s, 3, 2), SurfaceResult::Ok);
  // Three 3-byte pixels make 9 bytes, rounded up to a multiple of 4.
  EXPECT_EQ(s.stride, 12);
  EXPECT_EQ(s.imageSize, 24u);
  EXPECT_EQ(s.pixels, std::vector<uint8_t>(24, 0));
}

TEST(SurfaceCreation, ResetRestoresTheDefaults) {
  Surface s;
  ASSERT_EQ(CreateSurface(s, 3, 2), SurfaceResult::Ok);
  s.tag = "x";
  s.mode = 1, s.alpha = 5, s.cell = 2, s.cellCount = 3, s.cellStep = -1, s.isText = 1;
  s.cellDurations = {1, 2, 3};
  ResetSurface(s);
  EXPECT_TRUE(s.Empty());
  EXPECT_TRUE(s.tag.empty());
  EXPECT_EQ(s.mode, kModeCopy);
  EXPECT_EQ(s.alpha, -1);
  EXPECT_EQ(s.cell, 0);
  EXPECT_EQ(s.cellCount, 1);
  EXPECT_EQ(s.cellStep, 1);
  EXPECT_EQ(s.isText, 0);
  EXPECT_TRUE(s.cellDurations.empty());
}

}  // namespace
}  // namespace tarv::testing
