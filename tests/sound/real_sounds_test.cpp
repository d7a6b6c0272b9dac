// Sounds made by other programs: game and example data of Debian packages,
// fetched by scripts/install-deps into build-test-sounds/. Skipped when
// they are not there.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "sound/decoder.h"
#include "sound/midi.h"
#include "sound/riff_check.h"

namespace tarv::sound {
namespace {

namespace fs = std::filesystem;

// Decodes sound files from real packages and checks their rate, length and loudness. ReadFile
// loads a file below Root into a shared buffer; DecodeClip turns it into a whole clip, while MIDI
// songs are pulled block by block from a producer. Peaks are measured because a decoder could
// return the right length and still give silence.
fs::path Root() {
  // TARV_TEST_DATA is tests/sound/data, which need not exist.
  return fs::path(TARV_TEST_DATA).parent_path().parent_path().parent_path() / "build-test-sounds";
}

// Null means that the file could not be opened; an empty file gives an empty buffer instead.
// Callers have to test the pointer before using it.
std::shared_ptr<const std::vector<uint8_t>> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

// A clip passes with anything from frames to frames + slack, so a slack of 0 asks for the exact
// length.
struct RealSound {
  const char* path;
  const char* kind;
  uint32_t rate;
  uint64_t frames;  // as the file's own header or stream says
  uint64_t slack;   // frames of codec padding allowed
};

TEST(RealSounds, EachDecodesToItsLengthAndIsNotSilent) {
  if (!fs::exists(Root() / "usr")) GTEST_SKIP() << "test sounds not fetched";
  const char* pygame = "usr/share/doc/python-pygame-doc/examples/data/";
  const char* hurd = "usr/share/games/pinball/hurd/";
  // For the MP3 the slack is 2 * 1152 + 576 = 2880 frames, so 78331 to 81211 pass. The ADPCM slack
  // of 490 stays below one more block of 500.
  const RealSound sounds[] = {
      {"boom.wav", "8-bit WAV", 11025, 12432, 0},
      {"car_door.wav", "8-bit WAV", 11025, 3735, 0},
      // 72 whole blocks of 500 frames; the partial last block is dropped.
      {"secosmic_lo.wav", "MS ADPCM WAV", 11025, 36000, 490},
      {"house_lo.ogg", "Vorbis", 11025, 78331, 0},
      {"house_lo.mp3", "MP3 with ID3v1", 11025, 78331, 2 * 1152 + 576},
      {"flip.wav", "16-bit stereo WAV", 22050, 4880, 0},
      {"bump.wav", "16-bit stereo WAV", 22050, 6832, 0},
      {"intro.ogg", "Vorbis", 22050, 1881601, 0},
  };
  for (const RealSound& s : sounds) {
    // The folder follows from the row: names starting with "house" and files at 11025 Hz come from
    // pygame, the others from hurd. A new row has to fit this rule.
    std::string dir = std::string(s.path).find("house") == 0 || s.rate == 11025 ? pygame : hurd;
    auto bytes = ReadFile(Root() / dir / s.path);
    // Once the package folder is there, a single missing file is a failure and not a skip.
    ASSERT_TRUE(bytes) << s.path;
    // The shared bytes are const, so the check gets a copy of its own and the decoder reads the
    // original. Ogg and MP3 files go through it too and must not be reported as broken.
    std::vector<uint8_t> checked = *bytes;
    EXPECT_NE(CheckRiffWave(checked), RiffCheck::Broken) << s.path;
    std::string reason;
    auto clip = DecodeClip(bytes, reason);
    ASSERT_TRUE(clip) << s.path << " (" << s.kind << "): " << reason;
    EXPECT_EQ(clip->sourceRate, s.rate) << s.path;
    EXPECT_GE(clip->sourceFrames, s.frames) << s.path;
    EXPECT_LE(clip->sourceFrames, s.frames + s.slack) << s.path;
    double peak = 0;
    for (float v : clip->samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
    EXPECT_GT(peak, 0.02) << s.path << " is silent";
  }
}

TEST(RealSounds, ImaAdpcmMadeByFfmpegDecodes) {
  auto bytes = ReadFile(Root() / "ima_adpcm.wav");
  if (!bytes) GTEST_SKIP() << "no IMA ADPCM test file";
  std::string reason;
  auto clip = DecodeClip(bytes, reason);
  ASSERT_TRUE(clip) << reason;
  EXPECT_EQ(clip->sourceRate, 22050u);
  // flip.wav's 4880 frames, in whole ADPCM blocks.
  EXPECT_GE(clip->sourceFrames, 4880u);
  // Padding of the last block may add up to 1017 frames, so 4880 to 5897 pass.
  EXPECT_LE(clip->sourceFrames, 4880u + 1017);
  double peak = 0;
  for (float v : clip->samples) peak = std::max(peak, static_cast<double>(std::fabs(v)));
  EXPECT_GT(peak, 0.02);
}

TEST(RealSounds, MidiFilesOfBothFormatsPlay) {
  if (!fs::exists(Root() / "usr")) GTEST_SKIP() << "test sounds not fetched";
  const char* files[] = {
      "usr/share/games/pinball/hurd/intro.mid",             // format 0
      "usr/share/games/pinball/hurd/freesoftwaresong.mid",  // format 1
      "usr/share/games/openttd/baseset/openmsx/tttheme2.mid",
  };
  for (const char* file : files) {
    auto bytes = ReadFile(Root() / file);
    ASSERT_TRUE(bytes) << file;
    ASSERT_TRUE(LooksLikeMidi(*bytes)) << file;
    auto producer = MakeMidiProducer(bytes, false);
    std::vector<float> out(4800 * 2);
    size_t total = 0;
    double peak = 0;
    // Four seconds of output are enough: at 4800 frames a block, the loop ends after at most 40
    // full blocks, however long the song is.
    while (total < 48000 * 4) {
      bool looped = false;
      size_t n = producer->Produce(out.data(), 4800, looped);
      if (n == 0) break;
      for (size_t i = 0; i < n * 2; ++i) peak = std::max(peak, std::fabs(double(out[i])));
      total += n;
    }
    EXPECT_GE(total, 48000u) << file << " ended within its first second";
    // Without a soundfont only the length is checked.
    if (!SoundfontPath().empty()) {
      EXPECT_GT(peak, 0.01) << file << " is silent";
    }
  }
}

}  // namespace
}  // namespace tarv::sound
