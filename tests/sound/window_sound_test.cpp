// The window backend's audio device under Xvfb: SDL's dummy output pulls
// the mixer like a sound card would; without any device the engine plays
// silently after one warning. Either way sounds end and are logged.
#include "tests/shell/window_xvfb.h"
#include "tests/sound/sound_log_reader.h"
#include "tests/sound/wav_builder.h"

namespace tarv::testing {
namespace {

struct DeviceCase {
  const char* driver;
  bool warns;
};

TEST_F(WindowBackend, SoundsEndWithAndWithoutAnAudioDevice) {
  const DeviceCase cases[] = {{"dummy", false}, {"no-such-driver", true}};
  for (const DeviceCase& c : cases) {
    TestTitle title;
    title.WriteBytes("se.wav", PcmWave(22050, 11025));  // 500 ms
    title.Script("*define\ngame\n*start\ndwave 3,\"se.wav\"\nwait 1500\nend\n");
    InWindow(title);
    title.SetEnvironment(std::string("SDL_AUDIODRIVER=") + c.driver);
    SoundRun run = RunWithSoundLog(title);
    EXPECT_EQ(run.result.exitStatus, 0) << c.driver << run.result.stderrText;
    size_t warning = run.result.stderrText.find("tarv: no audio device");
    EXPECT_EQ(warning != std::string::npos, c.warns) << c.driver << run.result.stderrText;
    if (c.warns) {
      EXPECT_EQ(run.result.stderrText.find("tarv: no audio device", warning + 1),
                std::string::npos);  // once
    }
    auto start = run.Find("se", "start", "3");
    auto end = run.Find("se", "end", "3");
    ASSERT_EQ(start.size(), 1u) << c.driver << run.Text();
    ASSERT_EQ(end.size(), 1u) << c.driver << run.Text();
    EXPECT_EQ(end[0].ms, start[0].ms + 500);
  }
}

}  // namespace
}  // namespace tarv::testing
