// A voice fed from outside (the route a movie's sound takes), run in
// process on the headless backend: the virtual clock drives the mixer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/engine_state.h"
#include "shell/headless/headless_platform.h"
#include "sound/sound.h"
#include "sound/sound_routes.h"
#include "sound/sound_system.h"
#include "tests/sound/wav_builder.h"

namespace tarv {
namespace {

// Owns a headless platform and an engine state that points to it. The platform is declared first
// because the constructor body hands its raw pointer to the state.
struct Engine {
  std::unique_ptr<shell::Platform> platform = shell::CreateHeadlessPlatform({});
  std::unique_ptr<EngineState> state = std::make_unique<EngineState>();
  Engine() { state->platform = platform.get(); }
  // The state goes before the platform it points to. A test may have reset it already; a second
  // reset does nothing.
  ~Engine() { state.reset(); }
};

TEST(FedVoice, PlaysWhatIsWrittenAndEndsWhenFinishedAndDrained) {
  Engine e;
  auto stream = StartMovieAudio(*e.state, "movie\\a.mpg");
  ASSERT_TRUE(stream);
  std::vector<float> frames(480 * 2, 0.25f);  // 10 ms
  EXPECT_EQ(stream->Write(frames.data(), 480), 480u);
  // Twice the time that was written, so the stream runs dry half way through.
  e.platform->Sleep(20);
  EXPECT_TRUE(MovieAudioPlaying(*e.state));  // ran dry but not finished: waits
  // The silence after the stream ran dry is not counted: 480 frames, not the 960 that 20 ms would
  // take.
  EXPECT_EQ(stream->FramesConsumed(), 480u);
  // Finishing is what lets a drained voice end, but the mixer sees it only when the clock moves
  // on, hence the short sleep.
  stream->Finish();
  e.platform->Sleep(2);
  EXPECT_FALSE(MovieAudioPlaying(*e.state));
}

TEST(FedVoice, FollowsTheMusicLevelAndStopsAtOnce) {
  Engine e;
  // Set before the movie starts, so the slot must pick the level up at its start; the second
  // change must reach it while it is active.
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

TEST(VolumeDialog, TheSlidersSetTheLevelsOfWhatPlays) {
  Engine e;
  auto stream = StartMovieAudio(*e.state, "a.avi");
  // Four different values, so that a swapped pair shows. The movie slot has to follow the music
  // level, 30, and not the base level, 25.
  ApplyDialogVolumes(*e.state, 10, 20, 30, 25);
  EXPECT_EQ(e.state->sound.voiceAttenuation, 10);
  EXPECT_EQ(e.state->sound.effectAttenuation, 20);
  EXPECT_EQ(MusicAttenuation(*e.state), 30);
  EXPECT_EQ(sound::Sound(*e.state).musicBaseAttenuation.load(), 25);
  EXPECT_EQ(sound::Sound(*e.state).Route(sound::kMovieSlot).attenuation, 30);
}

TEST(SavedSound, ALoadPlaysTheStoredMusicAgain) {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarv-saved-sound-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "cd");
  for (const char* name :
       {"bgm.wav", "wave.wav", "intro.wav", "loop.wav", "cd/track02.wav", "cd/track03.wav"}) {
    // The temporary stream closes at the end of the statement, so each file is complete before the
    // engine looks for it.
    std::ofstream(dir / name, std::ios::binary) << testing::PcmWave(22050, 22050);
  }
  // The names stored in the state are relative, so the process has to stand in this folder.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  Engine e;
  SoundState& s = e.state->sound;
  s.cdTrack = 3;
  s.cdLoop = 1;
  s.waveFile = "wave.wav";
  s.waveLoop = 0;  // a one-shot wave is not played again
  s.mp3File = "bgm.wav";
  s.mp3Loop = 1;
  s.mp3OffsetFlag = 1;
  s.mp3OffsetText = "0.5";
  s.loopBgmIntro = "intro.wav";
  s.loopBgmLoop = "loop.wav";
  RestartSavedSound(*e.state);
  EXPECT_TRUE(sound::VoicePlaying(*e.state, sound::kCdSlot));
  EXPECT_EQ(s.cdTrack, 3);
  EXPECT_FALSE(sound::VoicePlaying(*e.state, sound::kWaveSlot));
  EXPECT_TRUE(sound::VoicePlaying(*e.state, sound::kMp3Slot));
  // The restart must leave the saved fields as they were, file name and offset text included.
  EXPECT_EQ(s.mp3File, "bgm.wav");
  EXPECT_EQ(s.mp3OffsetText, "0.5");
  // The clock has not moved since the restart, so both voices of the pair must count as playing at
  // once.
  EXPECT_TRUE(sound::VoicePlaying(*e.state, 198));
  EXPECT_TRUE(sound::VoicePlaying(*e.state, 199));
  // Drops the sound state before the folder it plays from is removed.
  e.state.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tarv
