// The sound system on a real clock without an audio device: the worker
// thread decodes, feeds the streams and runs the mixer in real time, and
// sounds still end when they should.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/engine_state.h"
#include "shell/platform/platform.h"
#include "sound/sound.h"
#include "sound/sound_routes.h"
#include "tests/sound/wav_builder.h"

namespace tarv {
namespace {

class RealClockPlatform final : public shell::Platform {
 public:
  uint32_t Now() override {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - origin_)
                                     .count());
  }
  void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  std::chrono::steady_clock::time_point origin_ = std::chrono::steady_clock::now();
};

TEST(RealClock, AOneShotEndsAndALoopKeepsPlayingOnTheWorker) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarv-real-clock-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "a.wav", std::ios::binary) << testing::PcmWave(22050, 2205);  // 100 ms
  ASSERT_EQ(chdir(dir.c_str()), 0);
  RealClockPlatform platform;
  auto state = std::make_unique<EngineState>();
  state->platform = &platform;
  // Stderr gets the "no audio device" warning; the run goes on silently.
  sound::PlayEffect(*state, 4, "a.wav", sound::EffectStart::Once);
  sound::PlayEffect(*state, 5, "a.wav", sound::EffectStart::Loop);
  sound::StartMp3(*state, "a.wav", sound::Mp3Start{});
  EXPECT_TRUE(EffectChannelPlayingOnce(*state, 4));  // playing from the command on
  bool ended = false;
  for (int i = 0; i < 1000 && !ended; ++i) {
    platform.Sleep(10);
    ended = !EffectChannelPlayingOnce(*state, 4);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(sound::VoicePlaying(*state, 5));
  for (int i = 0; i < 1000 && sound::VoicePlaying(*state, sound::kMp3Slot); ++i) platform.Sleep(10);
  EXPECT_FALSE(sound::VoicePlaying(*state, sound::kMp3Slot));
  sound::StopVoice(*state, 5, sound::StopReason::Command);
  state.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tarv
