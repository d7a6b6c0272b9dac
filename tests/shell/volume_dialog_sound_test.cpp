// The volume dialog's sliders reach the playing sounds: level lines in the
// sound log, and the volume queries afterwards.
#include <gtest/gtest.h>

#include "tests/sound/sound_log_reader.h"
#include "tests/sound/wav_builder.h"

namespace tarv::testing {
namespace {

class LoopingTitle : public TestTitle {
 public:
  explicit LoopingTitle(const std::string& story) {
    WriteBytes("long.wav", PcmWave(48000, 48000));
    Script("*define\ngame\n*start\n" + story);
  }
};

TEST(VolumeDialogSound, SlidersSetTheLevelsOfWhatPlays) {
  LoopingTitle title(
      "bgm \"long.wav\"\ndwaveloop 0,\"long.wav\"\ndwaveloop 197,\"long.wav\"\n"
      "dwaveloop 198,\"long.wav\"\nclick\ngetvoicevol %1\ngetsevol %2\ngetbgmvol %3\n"
      "%1,%2,%3\nend\n");
  SoundRun run =
      RunWithSoundLog(title,
                      "idle\nmenu 40024\nidle\ndialog 1006 30\ndialog 1007 40\ndialog 1008 50\n"
                      "dialog close\nidle\nclick\n");
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  EXPECT_EQ(run.result.textLog, std::vector<std::string>{"７０,６０,５０"});
  auto last_att = [&](const std::string& route, const std::string& channel) {
    auto lines = run.Find(route, "level", channel);
    return lines.empty() ? std::string("none") : lines.back().Field("att");
  };
  EXPECT_EQ(last_att("se", "0"), "30") << run.Text();
  // The last effect channel takes the effect level, 198 the BGM's.
  EXPECT_EQ(last_att("se", "197"), "40") << run.Text();
  EXPECT_EQ(last_att("se", "198"), "50") << run.Text();
  EXPECT_EQ(last_att("mp3", ""), "50") << run.Text();
}

}  // namespace
}  // namespace tarv::testing
