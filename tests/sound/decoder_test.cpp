// Decoding sound files into the mixer's format, and the first look at RIFF
// chunk sizes.
#include "sound/decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "sound/riff_check.h"
#include "tests/sound/wav_builder.h"

namespace tarv::sound {
namespace {

using testing::PcmChunks;
using testing::PcmWave;
using testing::PutLe;
using testing::RiffWave;

// The copy goes by the string's length, so zero bytes inside a header, as in the RIFF cases below,
// survive.
std::vector<uint8_t> Bytes(const std::string& s) {
  return std::vector<uint8_t>(s.begin(), s.end());
}

SoundBytes Shared(const std::string& s) {
  return std::make_shared<const std::vector<uint8_t>>(Bytes(s));
}

// Takes the absolute value, so a negative swing counts as much as a positive one; a clip without
// samples gives 0.
double Peak(const PcmClip& clip) {
  double peak = 0;
  for (float v : clip.samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  return peak;
}

struct PcmCase {
  uint32_t rate;
  uint32_t frames;
  int bits;
  int channels;
  // Whole milliseconds, rounded down: 110 frames at 11025 a second last 9.98 ms and count as 9.
  uint32_t length_ms;
};

TEST(Decoder, PcmWavesDecodeToTheirLengthAtTheMixerRate) {
  const PcmCase cases[] = {
      {48000, 48000, 16, 2, 1000},
      {22050, 11025, 16, 1, 500},
      {44100, 4410, 8, 1, 100},
      {11025, 110, 16, 1, 9},  // a few ms, whole ms rounded down
  };
  for (const PcmCase& c : cases) {
    std::string reason;
    auto clip = DecodeClip(Shared(PcmWave(c.rate, c.frames, c.bits, c.channels)), reason);
    ASSERT_TRUE(clip) << reason << " " << c.rate;
    EXPECT_EQ(clip->sourceFrames, c.frames);
    EXPECT_EQ(clip->sourceRate, c.rate);
    EXPECT_EQ(clip->LengthMs(), c.length_ms);
    // Resampling must keep the duration: 11025 frames at 22050 a second are half a second, so half
    // of kMixRate is expected. The tolerance of two frames leaves room for rounding in the
    // resampler.
    double expected = static_cast<double>(c.frames) * kMixRate / c.rate;
    EXPECT_NEAR(static_cast<double>(clip->Frames()), expected, 2.0) << c.rate;
    // A decode of the right length that holds only silence would pass the checks above; the peak
    // catches it.
    if (c.frames > 100) {
      EXPECT_GT(Peak(*clip), 0.3) << c.rate;
    }
  }
}

TEST(Decoder, MonoGoesToBothSides) {
  std::string reason;
  auto clip = DecodeClip(Shared(PcmWave(48000, 480)), reason);
  ASSERT_TRUE(clip);
  for (size_t i = 0; i < clip->Frames(); ++i) {
    // Samples are interleaved: frame i has its left sample at 2 * i and its right one at 2 * i +
    // 1.
    ASSERT_EQ(clip->samples[2 * i], clip->samples[2 * i + 1]) << i;
  }
}

TEST(Decoder, NotASoundIsRefusedWithAReason) {
  std::string reason;
  EXPECT_FALSE(DecodeClip(Shared("this is plain text, not a sound at all"), reason));
  EXPECT_FALSE(reason.empty());
  // Only the refusal is checked for empty input, as reason may still hold the text of the call
  // before.
  EXPECT_FALSE(DecodeClip(Shared(""), reason));
}

TEST(Decoder, ALoopingProducerWrapsAndSaysSo) {
  std::string reason;
  auto decoder = FileDecoder::Open(Shared(PcmWave(48000, 100)), reason);
  ASSERT_TRUE(decoder);
  auto producer = MakeDecoderProducer(std::move(decoder), true);
  std::vector<float> out(1000 * 2);
  size_t total = 0;
  int wraps = 0;
  // The cap of ten calls keeps a producer that returns nothing from hanging the test. Reaching 350
  // frames from a source of 100 means passing its end three times, after 100, 200 and 300.
  for (int i = 0; i < 10 && total < 350; ++i) {
    bool looped = false;
    total += producer->Produce(out.data(), 1000, looped);
    // Adds at most one per call, however often that call wrapped, so the count of three needs
    // three calls that report a wrap.
    wraps += looped;
  }
  EXPECT_GE(total, 350u);
  EXPECT_GE(wraps, 3);
}

// --- RIFF chunk sizes --------------------------------------------------------

std::string FormatChunk(uint16_t channels, uint32_t rate, uint16_t block, uint32_t size = 16) {
  std::string out = "fmt ";
  PutLe(out, size, 4);
  PutLe(out, 1, 2);
  PutLe(out, channels, 2);
  PutLe(out, rate, 4);
  PutLe(out, rate * block, 4);
  PutLe(out, block, 2);
  PutLe(out, 16, 2);
  return out;
}

// The claimed size and the bytes really present are separate, so a chunk can promise more than it
// carries.
std::string DataChunk(uint32_t claimed, size_t present) {
  std::string out = "data";
  PutLe(out, claimed, 4);
  return out + std::string(present, '\x10');
}

struct RiffCase {
  const char* name;
  std::string file;
  RiffCheck expected;
};

TEST(RiffCheck, RefusesFilesWithoutASaneFormat) {
  // Eight and nine channels mark both sides of the accepted limit. The short format keeps 22
  // bytes, the 8 of the chunk header and 14 of the body. Literals with zero bytes are given their
  // length, since they would otherwise end at the first zero.
  const RiffCase cases[] = {
      {"plain", PcmWave(22050, 100), RiffCheck::Sound},
      {"data claims more than there is",
       RiffWave(FormatChunk(1, 22050, 2) + DataChunk(0x7FFFFFF0, 200)), RiffCheck::Sound},
      {"data first", RiffWave(DataChunk(4, 4) + FormatChunk(1, 22050, 2)), RiffCheck::Broken},
      {"no data", RiffWave(FormatChunk(1, 22050, 2)), RiffCheck::Broken},
      {"no format", RiffWave(DataChunk(4, 4)), RiffCheck::Broken},
      {"no channels", RiffWave(FormatChunk(0, 22050, 2) + DataChunk(4, 4)), RiffCheck::Broken},
      {"nine channels", RiffWave(FormatChunk(9, 22050, 2) + DataChunk(4, 4)), RiffCheck::Broken},
      {"eight channels", RiffWave(FormatChunk(8, 22050, 16) + DataChunk(16, 16)), RiffCheck::Sound},
      {"rate zero", RiffWave(FormatChunk(1, 0, 2) + DataChunk(4, 4)), RiffCheck::Broken},
      {"block zero", RiffWave(FormatChunk(1, 22050, 0) + DataChunk(4, 4)), RiffCheck::Broken},
      {"format cut short", RiffWave(FormatChunk(1, 22050, 2, 14).substr(0, 22)), RiffCheck::Broken},
      {"format runs past the end", RiffWave(FormatChunk(1, 22050, 2, 0x40000000)),
       RiffCheck::Broken},
      {"header only", std::string("RIFF\x04\0\0\0WAVE", 12), RiffCheck::Broken},
      {"not riff", "OggS and more bytes", RiffCheck::NotRiff},
      {"riff but not wave", std::string("RIFF\x04\0\0\0AVI LIST", 16), RiffCheck::NotRiff},
  };
  for (const RiffCase& c : cases) {
    std::vector<uint8_t> bytes = Bytes(c.file);
    EXPECT_EQ(static_cast<int>(CheckRiffWave(bytes)), static_cast<int>(c.expected)) << c.name;
  }
}

TEST(RiffCheck, ADataSizePastTheEndIsClampedToTheBytesPresent) {
  std::vector<uint8_t> bytes =
      Bytes(RiffWave(FormatChunk(1, 22050, 2) + DataChunk(0x7FFFFFF0, 200)));
  ASSERT_EQ(CheckRiffWave(bytes), RiffCheck::Sound);
  // The data chunk starts after the 12-byte RIFF header and the 24-byte format chunk, at 36, so
  // its size field is at 40.
  size_t data = 12 + 24;
  uint32_t size = 0;
  std::memcpy(&size, &bytes[data + 4], 4);
  EXPECT_EQ(size, 200u);
  uint32_t riff = 0;
  std::memcpy(&riff, &bytes[4], 4);
  // The RIFF size leaves out its own first 8 bytes: 12 + 24 + 8 + 200 make 244, so 236 is
  // expected.
  EXPECT_EQ(riff, bytes.size() - 8);
  // And the mended file decodes to those 100 frames.
  std::string reason;
  auto clip = DecodeClip(std::make_shared<const std::vector<uint8_t>>(bytes), reason);
  ASSERT_TRUE(clip) << reason;
  EXPECT_EQ(clip->sourceFrames, 100u);
}

}  // namespace
}  // namespace tarv::sound
