// A movie's playback on the headless clock: its sound is handed to the
// mixer's stream as it decodes, and the movie ends once both the last
// frame's time is over and the sound has played out.
#include "sound/movie_playback.h"

#include <gtest/gtest.h>

#include "shell/headless/headless_platform.h"
#include "shell/platform/platform.h"
#include "tests/sound/generated_clip.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

class MoviePlaybackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = shell::CreateHeadlessPlatform({});
    state_ = std::make_unique<EngineState>();
    state_->platform = platform_.get();
    platform_->SetScreenSize(640, 480);
  }
  // Half a second of pictures and `sound_seconds` of sound.
  std::string Clip(double sound_seconds) {
    ClipLayout layout;
    layout.frameColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};
    layout.soundSeconds = sound_seconds;
    const std::string path = title_.Folder() + "/clip.avi";
    EXPECT_TRUE(WriteClip(path, layout));
    return path;
  }
  // Steps the movie every 10 ms, taking 10 ms of sound out of the stream
  // (as the mixer would) each time; the time at which it ended.
  int64_t PlayOut(MoviePlayback& movie, sound::AudioStream& stream, size_t& frames_taken) {
    std::vector<float> out(480 * 2);
    movie.Start(*state_);
    const uint32_t start = platform_->Now();
    for (int step = 0; step < 1000; ++step) {
      if (movie.Step(*state_)) return platform_->Now() - start;
      platform_->Sleep(10);
      frames_taken += stream.Read(out.data(), 480);
    }
    return -1;
  }
  std::unique_ptr<shell::Platform> platform_;
  std::unique_ptr<EngineState> state_;
  TestTitle title_;
};

TEST_F(MoviePlaybackTest, SoundLongerThanThePicturesKeepsTheMovieGoing) {
  MoviePlayback movie;
  ASSERT_TRUE(movie.Open(Clip(1.5), {0, 0, 64, 32}, true));
  ASSERT_TRUE(movie.HasSound());
  auto stream = std::make_shared<sound::AudioStream>(24000);
  movie.SetSound(stream, false);
  size_t taken = 0;
  const int64_t ended = PlayOut(movie, *stream, taken);
  // 1.5 s of sound at 48 kHz went through the stream; the movie ended once
  // it was played out, not at the end of its pictures.
  EXPECT_NEAR(static_cast<double>(taken), 72000, 64);
  EXPECT_GE(ended, 1500);
  EXPECT_LT(ended, 1530);
  EXPECT_TRUE(stream->Drained());
}

TEST_F(MoviePlaybackTest, WithoutAStreamTheSoundIsDropped) {
  MoviePlayback movie;
  ASSERT_TRUE(movie.Open(Clip(1.5), {0, 0, 64, 32}, true));
  sound::AudioStream unused(16);
  size_t taken = 0;
  const int64_t ended = PlayOut(movie, unused, taken);
  EXPECT_EQ(taken, 0u);
  EXPECT_GE(ended, 500);
  EXPECT_LT(ended, 520);
}

// A looping movie's sound stream stays open for the next round.
TEST_F(MoviePlaybackTest, LoopingSoundIsNeverEnded) {
  MoviePlayback movie;
  ASSERT_TRUE(movie.Open(Clip(0.5), {0, 0, 64, 32}, true));
  auto stream = std::make_shared<sound::AudioStream>(48000);
  movie.SetSound(stream, true);
  movie.Start(*state_);
  for (int step = 0; step < 100; ++step) {
    if (movie.Step(*state_)) {
      ASSERT_TRUE(movie.Restart(*state_));
    }
    platform_->Sleep(10);
    std::vector<float> out(480 * 2);
    stream->Read(out.data(), 480);
  }
  EXPECT_FALSE(stream->Drained());
}

}  // namespace
}  // namespace tarv::testing
