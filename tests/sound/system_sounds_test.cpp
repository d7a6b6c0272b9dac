// The sounds of the engine's own screens, read from the sound log: click
// voices, selection sounds, the lookback's page turn and the menu sounds.
#include <gtest/gtest.h>

#include "tests/sound/sound_log_reader.h"
#include "tests/sound/wav_builder.h"

namespace tarv::testing {
namespace {

struct SystemSoundCase {
  const char* name;
  const char* define;
  const char* story;
  const char* events;
  const char* files;  // the files started on the system-sound channel, in order
};

class SystemSounds : public ::testing::TestWithParam<SystemSoundCase> {};

TEST_P(SystemSounds, PlayInOrder) {
  TestTitle title;
  for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav", "g.wav"}) {
    title.WriteBytes(name, PcmWave(22050, 2205));
  }
  // Cells 26 x 28 from (10, 20): choice k spans y 20 + 28 k .. 47 + 28 k.
  title.Script(std::string("*define\nsetwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n") +
               GetParam().define + "game\n*start\n" + GetParam().story + "\nend\n*x\nend\n");
  SoundRun run = RunWithSoundLog(title, GetParam().events);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  std::string files;
  for (const SoundEvent& e : run.Find("se", "start", "10")) {
    files += (files.empty() ? "" : " ") + e.Field("file");
  }
  EXPECT_EQ(files, GetParam().files) << run.Text();
}

const char* kVoices = "selectvoice \"a.wav\",\"b.wav\",\"c.wav\"\n";
const char* kMenuVoices =
    "menuselectvoice \"a.wav\",\"b.wav\",\"c.wav\",\"d.wav\",\"e.wav\",\"f.wav\",\"g.wav\"\n";

const SystemSoundCase kCases[] = {
    {"ClickVoiceAtAClickWait", "clickvoice \"a.wav\",\"b.wav\"\n", "あ@い\\",
     "idle\nclick\nidle\nclick\n", "a.wav b.wav"},
    {"SelectionStartMoveChoose", kVoices, "select \"あ\",*x,\"い\",*x",
     "idle\nmove 20 30\nwait 10\nmove 20 50\nwait 10\nclick 20 50\n", "a.wav b.wav b.wav c.wav"},
    {"PageTurnOfTheLookback", "lookbackvoice \"d.wav\"\n", "あ\\\nい\\\nう@",
     "idle\nclick\nidle\nclick\nidle\nwheel up\nidle\nwheel up\nwait 10\nwheel up\nidle\nclick\n"
     "idle\nclick\n",
     "d.wav"},
    // The fifth menu sound: no page to look back on.
    {"LookbackWithoutPagesRefuses", kMenuVoices, "あ@", "idle\nwheel up\nidle\nclick\n", "e.wav"},
    // Open, then cancel by a right click.
    {"RightClickMenuOpensAndCancels",
     "menuselectvoice \"a.wav\",\"b.wav\",\"c.wav\",\"d.wav\",\"e.wav\",\"f.wav\",\"g.wav\"\n"
     "rmenu \"ログ\",lookback\n",
     "あ@", "idle\nrclick\nidle\nrclick\nidle\nclick\n", "a.wav b.wav"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SystemSounds, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
