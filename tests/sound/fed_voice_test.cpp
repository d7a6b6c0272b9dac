// A voice fed from outside (the route a movie's sound takes), run in
// process on the headless backend: the virtual clock drives the mixer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_state.h"
#include "shell/headless/headless_platform.h"
#include "sound/sound.h"
#include "sound/sound_system.h"

namespace tarv {
namespace {

struct Engine {
  std::unique_ptr<shell::Platform> platform = shell::CreateHeadlessPlatform({});
  std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
  Engine() { state->platform = platform.get(); }
  ~Engine() { state.reset(); }
};

TEST(FedVoice, PlaysWhatIsWrittenAndEndsWhenFinishedAndDrained) {
  Engine e;
  auto stream = StartMovieAudio(*e.state, "movie\\a.mpg");
  ASSERT_TRUE(stream);
  std::vector<float> frames(480 * 2, 0.25f);  // 10 ms
  EXPECT_EQ(stream->Write(frames.data(), 480), 480u);
  e.platform->Sleep(20);
  EXPECT_TRUE(MovieAudioPlaying(*e.state));  // ran dry but not finished: waits
  EXPECT_EQ(stream->FramesConsumed(), 480u);
  stream->Finish();
  e.platform->Sleep(2);
  EXPECT_FALSE(MovieAudioPlaying(*e.state));
}

TEST(FedVoice, FollowsTheMusicLevelAndStopsAtOnce) {
  Engine e;
  SetMusicAttenuation(*e.state, 30);
  auto stream = StartMovieAudio(*e.state, "a.avi");
  EXPECT_EQ(sound::Sound(*e.state).Route(sound::kMovieSlot).attenuation, 30);
  SetMusicAttenuation(*e.state, 60);
  EXPECT_EQ(sound::Sound(*e.state).Route(sound::kMovieSlot).attenuation, 60);
  StopMovieAudio(*e.state);
  EXPECT_FALSE(MovieAudioPlaying(*e.state));
  e.platform->Sleep(5);
  EXPECT_EQ(stream->FramesConsumed(), 0u);  // nothing plays it any more
}

}  // namespace
}  // namespace tarv
