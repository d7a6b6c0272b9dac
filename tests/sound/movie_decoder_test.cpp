// The movie decoder on clips made by the test: which frame is current at a
// given time (the frame due at t shows from t on), the end, starting again,
// and the sound converted to stereo at the mixer's rate.
#include "sound/movie_decoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/sound/generated_clip.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

uint32_t ColourOf(const shell::PixelBuffer& picture, int32_t x, int32_t y) {
  const uint8_t* p = picture.RowFromTop(y) + x * 3;
  return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

// 10 frames a second: frame i is due at i * 100 ms.
const std::vector<uint32_t> kColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};

class MovieDecoderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClipLayout layout;
    layout.frameColours = kColours;
    ASSERT_TRUE(WriteClip(path_, layout));
  }
  uint32_t ColourAt(MovieDecoder& d, int64_t ms) {
    d.AdvanceTo(ms);
    shell::PixelBuffer picture;
    EXPECT_TRUE(d.Render(picture, 16, 8));
    return ColourOf(picture, 0, 0);
  }
  TestTitle title_;
  std::string path_ = title_.Folder() + "/clip.avi";
};

TEST_F(MovieDecoderTest, TheFrameDueAtATimeShowsFromThatTimeOn) {
  MovieDecoder d;
  ASSERT_TRUE(d.Open(path_));
  struct Row {
    int64_t ms;
    uint32_t colour;
  };
  const Row rows[] = {{0, 0xFF0000},   {99, 0xFF0000},  {100, 0x00FF00}, {199, 0x00FF00},
                      {200, 0x0000FF}, {399, 0xFFFF00}, {400, 0x00FFFF}, {5000, 0x00FFFF}};
  for (const Row& r : rows) EXPECT_EQ(ColourAt(d, r.ms), r.colour) << r.ms;
}

TEST_F(MovieDecoderTest, EndsAtTheLastFrameAndStartsAgain) {
  MovieDecoder d;
  ASSERT_TRUE(d.Open(path_));
  d.AdvanceTo(399);
  EXPECT_FALSE(d.Ended());
  d.AdvanceTo(400);
  EXPECT_TRUE(d.Ended());
  // The last frame is due at 400 ms and lasts a tenth of a second.
  EXPECT_EQ(d.CurrentEndMs(), 500);
  ASSERT_TRUE(d.Rewind());
  EXPECT_FALSE(d.Ended());
  EXPECT_EQ(ColourAt(d, 0), 0xFF0000u);
  EXPECT_EQ(ColourAt(d, 100), 0x00FF00u);
}

TEST_F(MovieDecoderTest, ScalesToTheRectangle) {
  MovieDecoder d;
  ASSERT_TRUE(d.Open(path_));
  shell::PixelBuffer picture;
  ASSERT_TRUE(d.Render(picture, 64, 40));
  EXPECT_EQ(picture.width, 64);
  EXPECT_EQ(picture.height, 40);
  EXPECT_EQ(ColourOf(picture, 0, 0), 0xFF0000u);
  EXPECT_EQ(ColourOf(picture, 63, 39), 0xFF0000u);
}

// A clip cut short anywhere is refused or plays to its end; it never hangs.
TEST_F(MovieDecoderTest, ACutClipIsRefusedOrPlaysToItsEnd) {
  std::ifstream in(path_, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), {});
  const std::string cut_path = title_.Folder() + "/cut.avi";
  for (size_t length : {size_t{0}, size_t{11}, size_t{200}, whole.size() / 2, whole.size() - 1}) {
    {
      std::ofstream out(cut_path, std::ios::binary | std::ios::trunc);
      out.write(whole.data(), static_cast<std::streamsize>(length));
    }
    MovieDecoder d;
    if (!d.Open(cut_path, 48000)) continue;
    d.AdvanceTo(1000000);
    EXPECT_TRUE(d.Ended()) << length;
    shell::PixelBuffer picture;
    EXPECT_TRUE(d.Render(picture, 16, 8)) << length;
  }
}

TEST(MovieDecoderSound, ComesAsStereoAtTheGivenRate) {
  TestTitle title;
  const std::string path = title.Folder() + "/sound.avi";
  ClipLayout layout;
  layout.frameColours = kColours;
  layout.soundSeconds = 1.5;  // longer than the pictures (0.5 s)
  ASSERT_TRUE(WriteClip(path, layout));
  MovieDecoder d;
  ASSERT_TRUE(d.Open(path, 48000));
  ASSERT_TRUE(d.HasAudio());
  d.AdvanceTo(10000);
  const std::vector<float>& pcm = *d.Audio();
  // 1.5 s at 48 kHz, two samples a frame (within a resampler's block).
  EXPECT_NEAR(static_cast<double>(pcm.size()) / 2, 72000, 64);
  float peak = 0;
  for (size_t i = 0; i + 1 < pcm.size(); i += 2) {
    EXPECT_EQ(pcm[i], pcm[i + 1]) << i;  // mono on both sides
    peak = std::max(peak, pcm[i]);
  }
  EXPECT_NEAR(peak, 8000.0f / 32768, 0.01);
}

TEST(MovieDecoderSound, NoRateNoSound) {
  TestTitle title;
  const std::string path = title.Folder() + "/sound.avi";
  ClipLayout layout;
  layout.frameColours = kColours;
  layout.soundSeconds = 0.5;
  ASSERT_TRUE(WriteClip(path, layout));
  MovieDecoder d;
  ASSERT_TRUE(d.Open(path));
  EXPECT_FALSE(d.HasAudio());
  EXPECT_EQ(d.Audio(), nullptr);
}

}  // namespace
}  // namespace tarv::testing
