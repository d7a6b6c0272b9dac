// The SPB picture decoder at bit level, round trips through the encoder,
// and damaged pictures.
#include "archive/spb.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/archive/archive_test_support.h"

namespace tarv::testing {
namespace {

// `value` as `count` bits, most significant first.
std::string B(uint32_t value, int count) {
  // B(5, 3) gives "101" and a blank that only keeps fields apart. Bits above `count` are dropped,
  // so a value has to fit its field.
  std::string bits;
  for (int i = count - 1; i >= 0; --i) bits += ((value >> i) & 1) ? '1' : '0';
  return bits + ' ';
}

std::string Header(uint32_t width, uint32_t height) {
  return B(width, 16) + B(height, 16);
}

// Blue, green, red of the pixel at x, y (y from the top).
std::array<int, 3> Pixel(const Surface& picture, int x, int y) {
  // Row() hides the bottom-up storage; three bytes per pixel, so only 24-bit surfaces can be read
  // this way.
  const uint8_t* p = picture.Row(y) + x * 3;
  return {p[0], p[1], p[2]};
}

// Each plane is an 8-bit start value, then groups of four steps behind a 3-bit code. Code 0
// repeats the value and has no step bits, code 1 means 3-bit steps, and code 7 reads one more bit
// to choose n 1 or n 2. An odd step v adds (v + 1) / 2, an even one subtracts v / 2: blue 3 gives
// 10 + 2 = 12, red 2 gives 5 - 1 = 4.
TEST(Spb, TwoByOnePictureWritesOnlyTheFirstOfTheFourGroupValues) {
  std::string bits = Header(2, 1);
  bits += B(10, 8) + B(1, 3) + B(3, 3) + B(0, 3) + B(0, 3) + B(0, 3);           // blue: n 3, +2
  bits += B(200, 8) + B(0, 3);                                                  // green: n 0
  bits += B(5, 8) + B(7, 3) + B(1, 1) + B(2, 2) + B(0, 2) + B(0, 2) + B(0, 2);  // red: n 2, -1
  Surface picture;
  SpbResult result = DecodeSpb(BitString(bits), picture);
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(picture.width, 2);
  EXPECT_EQ(picture.height, 1);
  EXPECT_EQ(picture.bitsPerPixel, 24);
  // Two pixels take 6 bytes, filled up to the next multiple of 4.
  EXPECT_EQ(picture.stride, 8);
  EXPECT_EQ(Pixel(picture, 0, 0), (std::array<int, 3>{10, 200, 5}));
  EXPECT_EQ(Pixel(picture, 1, 0), (std::array<int, 3>{12, 200, 4}));
}

// Six pixels are the start value plus five steps, hence two groups with three spare values. The
// second row is filled from the right: 4 lands at x 2 and 6 at x 0.
TEST(Spb, ScanRunsSerpentineFromTheTopLeft) {
  std::string bits = Header(3, 2);
  bits += B(1, 8) + B(6, 3) + B(2, 8) + B(3, 8) + B(4, 8) + B(5, 8);  // n 8: the values
  bits += B(6, 3) + B(6, 8) + B(0, 8) + B(0, 8) + B(0, 8);
  // Green and red stay at 7; two code-0 groups cover the five remaining pixels.
  for (int plane = 1; plane < 3; ++plane) bits += B(7, 8) + B(0, 3) + B(0, 3);
  Surface picture;
  ASSERT_TRUE(DecodeSpb(BitString(bits), picture).ok);
  const int expected[2][3] = {{1, 2, 3}, {6, 5, 4}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(Pixel(picture, x, y), (std::array<int, 3>{expected[y][x], 7, 7})) << x << "," << y;
    }
  }
  // Rows are stored bottom-up: the first bytes are the bottom row's.
  EXPECT_EQ(picture.pixels[0], 6);
}

// Sums are kept modulo 256: blue goes 0, 255, 0 and green 255, 0, 1. Red uses the widest steps,
// 100 + 64 = 164 and 164 - 63 = 101.
TEST(Spb, StepsWrapAroundAndEveryCodeHasItsBitCount) {
  std::string bits = Header(1, 3);
  bits += B(0, 8) + B(7, 3) + B(1, 1) + B(2, 2) + B(1, 2) + B(0, 2) + B(0, 2);    // n 2: -1, +1
  bits += B(255, 8) + B(7, 3) + B(0, 1) + B(1, 1) + B(1, 1) + B(0, 1) + B(0, 1);  // n 1: +1, +1
  bits += B(100, 8) + B(5, 3) + B(127, 7) + B(126, 7) + B(0, 7) + B(0, 7);        // n 7: +64, -63
  Surface picture;
  ASSERT_TRUE(DecodeSpb(BitString(bits), picture).ok);
  EXPECT_EQ(Pixel(picture, 0, 0), (std::array<int, 3>{0, 255, 100}));
  EXPECT_EQ(Pixel(picture, 0, 1), (std::array<int, 3>{255, 0, 164}));
  EXPECT_EQ(Pixel(picture, 0, 2), (std::array<int, 3>{0, 1, 101}));
}

// The same seed gives the same picture, since the generator is drawn in a fixed order, green
// before red.
Surface TestPicture(int width, int height, uint32_t seed) {
  std::mt19937 rng(seed);
  Surface picture;
  picture.width = width;
  picture.height = height;
  picture.bitsPerPixel = 24;
  picture.stride = StrideFor(width, 24);
  picture.imageSize = static_cast<uint32_t>(picture.stride * height);
  // Row padding is zeroed here because the round trip compares whole buffers, padding included.
  picture.pixels.assign(picture.imageSize, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* p = picture.Row(y) + x * 3;
      p[0] = static_cast<uint8_t>(x * 3 + y);             // smooth
      p[1] = static_cast<uint8_t>(x * 40 + (rng() % 5));  // steep, a little noise
      p[2] = static_cast<uint8_t>(rng());                 // noise
    }
  }
  return picture;
}

TEST(Spb, EncoderRoundTripsPicturesOfAnyShape) {
  // 1x1 has a start value and no group; 17x5 leaves 84 pixels, exactly 21 groups; the other sizes
  // end in a partly used group.
  const int sizes[][2] = {{1, 1}, {1, 7}, {7, 1}, {5, 3}, {17, 5}, {64, 48}};
  for (const auto& size : sizes) {
    Surface original =
        TestPicture(size[0], size[1], static_cast<uint32_t>(size[0] * 100 + size[1]));
    std::optional<std::vector<uint8_t>> coded = EncodeSpb(original);
    ASSERT_TRUE(coded) << size[0] << "x" << size[1];
    Surface decoded;
    SpbResult result = DecodeSpb(*coded, decoded);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(decoded.width, size[0]);
    EXPECT_EQ(decoded.height, size[1]);
    EXPECT_EQ(decoded.pixels, original.pixels) << size[0] << "x" << size[1];
  }
}

TEST(Spb, EncoderRefusesWhatTheFormatCannotHold) {
  Surface eight_bit = TestPicture(4, 4, 1);
  // Only the stated depth changes; the buffer still has its 24-bit size.
  eight_bit.bitsPerPixel = 8;
  EXPECT_FALSE(EncodeSpb(eight_bit));
  EXPECT_FALSE(EncodeSpb(Surface{}));
}

TEST(Spb, DamagedPicturesFailWithoutPixels) {
  std::vector<uint8_t> truncated = *EncodeSpb(TestPicture(16, 16, 3));
  truncated.resize(truncated.size() / 2);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  // 65535 square would need about 12.9 GB of pixels, beyond 32-bit sizes. 4000 square needs 48 MB,
  // which fits, so there the 100 bytes themselves must be found too short.
  const Case cases[] = {
      {"empty", {}},
      {"header cut", {0x00, 0x02, 0x00}},
      {"zero width", BitString(Header(0, 5) + B(0, 8))},
      {"zero height", BitString(Header(5, 0) + B(0, 8))},
      {"65535 square, 100 bytes",
       [] {
         std::vector<uint8_t> b = BitString(Header(65535, 65535));
         b.resize(100);
         return b;
       }()},
      {"4000 square, 100 bytes",
       [] {
         std::vector<uint8_t> b = BitString(Header(4000, 4000));
         b.resize(100);
         return b;
       }()},
      {"cut in the middle", truncated},
  };
  for (const Case& c : cases) {
    // The output starts as a filled 2x2 picture, so a failing decode has to clear it, not just
    // leave it untouched.
    Surface picture = TestPicture(2, 2, 0);
    SpbResult result = DecodeSpb(c.bytes, picture);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_FALSE(result.reason.empty()) << c.what;
    EXPECT_TRUE(picture.pixels.empty()) << c.what;
    EXPECT_EQ(picture.width, 0) << c.what;
  }
}

// The bits add up to 68, and the three missing 2-bit values would need 74, so filling up the last
// byte cannot supply them. Decoding must stop caring once the last real pixel is set.
TEST(Spb, MissingBitsOfPixelsPastTheLastRowDoNotMatter) {
  std::string bits = Header(2, 1);
  bits += B(10, 8) + B(0, 3);
  bits += B(20, 8) + B(0, 3);
  bits += B(5, 8) + B(7, 3) + B(1, 1) + B(2, 2);  // the three unused values are missing
  Surface picture;
  ASSERT_TRUE(DecodeSpb(BitString(bits), picture).ok);
  EXPECT_EQ(Pixel(picture, 1, 0), (std::array<int, 3>{10, 20, 4}));
}

}  // namespace
}  // namespace tarv::testing
