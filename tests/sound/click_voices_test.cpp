// Sounds other parts of the engine play: the click voices of click waits on
// channel 10, and files converted by a sound-press plug-in.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/sound/sound_log_reader.h"
#include "tests/sound/wav_builder.h"

namespace tarv::testing {
namespace {

// Runs small titles with generated WAVE files and checks the log of sound events: which channel
// started, stopped or ended, with which file and at which millisecond. RunWithSoundLog() plays the
// script with optional input events, and Find() picks the log lines by kind, event and channel.
// Expected times follow from the script's waits, the event waits and the length of each file,
// which is its sample count divided by 22050.
TEST(ClickVoices, AClickWaitPlaysItsVoiceAndAPageWaitThePageVoice) {
  TestTitle title;
  title.WriteBytes("click.wav", PcmWave(22050, 2205));
  title.WriteBytes("page.wav", PcmWave(22050, 2205));
  title.Script("*define\nclickvoice \"click.wav\",\"page.wav\"\ngame\n*start\n一@二\\\nend\n");
  SoundRun run = RunWithSoundLog(title, "wait 600\nclick\nwait 300\nclick\n");
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto starts = run.Find("se", "start", "10");
  ASSERT_EQ(starts.size(), 2u) << run.Text();
  EXPECT_EQ(starts[0].Field("file"), "click.wav");
  EXPECT_EQ(starts[0].ms, 600);
  EXPECT_EQ(starts[1].Field("file"), "page.wav");
  EXPECT_EQ(starts[1].ms, 900);
}

TEST(ClickVoices, SkippingPlaysNoClickVoice) {
  TestTitle title;
  title.WriteBytes("click.wav", PcmWave(22050, 2205));
  title.Script("*define\nclickvoice \"click.wav\",\"\"\ngame\n*start\n一@\n二@\n三@\nend\n");
  // No click is among the events, so an exit status of 0 shows that the skip command itself
  // carried the title through all three click waits.
  SoundRun run = RunWithSoundLog(title, "wait 600\nmenu 40006\n");
  EXPECT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  EXPECT_TRUE(run.Find("se", "start", "10").empty()) << run.Text();
}

// Binary mode keeps the plug-in's bytes unchanged. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadBinary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SoundPress, AConverterPlaysFilesOfItsExtension) {
  TestTitle title;
  title.WriteBytes("sndplug.so", ReadBinary(TARV_TEST_SOUND_PRESS_PLUGIN));
  title.WriteBytes("a.snd", "SND!" + PcmWave(22050, 11025));
  title.WriteBytes("b.snd", "nope");
  // The script names SndPlug.dll and SND, while the files are sndplug.so and a.snd: the library is
  // found under its lower-case .so name and the extension matches in either case. The wait of 600
  // outlasts the 500 ms of a.snd, so its end is logged before b.snd, which lacks the "SND!" mark,
  // stops the run.
  title.Script(
      "*define\nsoundpressplgin \"SndPlug.dll|SND\"\ngame\n*start\ndwave 1,\"a.snd\"\n"
      "wait 600\ndwave 2,\"b.snd\"\nend\n");
  SoundRun run = RunWithSoundLog(title);
  auto start = run.Find("se", "start", "1");
  auto end = run.Find("se", "end", "1");
  ASSERT_EQ(start.size(), 1u) << run.Text() << run.result.stderrText;
  ASSERT_EQ(end.size(), 1u) << run.Text();
  EXPECT_EQ(end[0].ms, start[0].ms + 500);
  // What the converter refuses cannot be opened.
  EXPECT_EQ(run.result.exitStatus, 1);
  EXPECT_NE(run.result.stderrText.find("ファイルb.sndを開けません。"), std::string::npos);
}

TEST(SoundPress, TheFiftyFirstConverterIsAnError) {
  std::string define;
  for (int i = 0; i < 51; ++i) define += "soundpressplgin \"p" + std::to_string(i) + ".dll|x\"\n";
  TestTitle title;
  title.Script("*define\n" + define + "game\n*start\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("Sound press plug-in設定が多すぎます。"), std::string::npos);

  TestTitle fifty;
  std::string fifty_define;
  // Exactly fifty are accepted. No file is written for any of them, so declaring a plug-in that is
  // not there is no error by itself.
  for (int i = 0; i < 50; ++i) {
    fifty_define += "soundpressplgin \"p" + std::to_string(i) + ".dll|x\"\n";
  }
  fifty.Script("*define\n" + fifty_define + "game\n*start\nend\n");
  EXPECT_EQ(fifty.Run().exitStatus, 0);
}

TEST(ButtonWaits, Btntime2WaitsForTheVoiceBeforeItsTimeOut) {
  TestTitle title;
  title.WriteBytes("voice.wav", PcmWave(22050, 22050));  // 1000 ms
  title.WriteBytes("se.wav", PcmWave(22050, 2205));
  // Channels 5 and 6 serve as time stamps for the end of each button wait. With btntime2 the 300
  // ms limit has to hold until the 1000 ms voice is over; with btntime the second wait ends while
  // its voice still plays.
  title.Script(
      "*define\ngame\n*start\nbtntime2 300\ndwave 0,\"voice.wav\"\nbtnwait %0\n"
      "dwave 5,\"se.wav\"\nbtntime 300\ndwave 0,\"voice.wav\"\nbtnwait %0\n"
      "dwave 6,\"se.wav\"\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto voices = run.Find("se", "start", "0");
  auto after2 = run.Find("se", "start", "5");
  auto after = run.Find("se", "start", "6");
  ASSERT_EQ(voices.size(), 2u) << run.Text();
  ASSERT_EQ(after2.size(), 1u) << run.Text();
  ASSERT_EQ(after.size(), 1u) << run.Text();
  EXPECT_GE(after2[0].ms, voices[0].ms + 1000) << run.Text();
  EXPECT_LE(after2[0].ms, voices[0].ms + 1040) << run.Text();
  EXPECT_LT(after[0].ms, voices[1].ms + 400) << run.Text();  // btntime alone does not wait
}

TEST(ButtonActions, AnSActionPlaysOnItsEffectChannelAndAnEmptyNameStopsIt) {
  TestTitle title;
  title.WriteBytes("se.wav", PcmWave(22050, 22050));
  // The sound lasts 1000 ms, so a stop 100 ms after the start can only come from the second
  // action.
  title.Script("*define\ngame\n*start\nspstr \"S7,(se.wav)\"\nwait 100\nspstr \"S7,()\"\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto start = run.Find("se", "start", "7");
  auto stop = run.Find("se", "stop", "7");
  ASSERT_EQ(start.size(), 1u) << run.Text();
  ASSERT_EQ(stop.size(), 1u) << run.Text();
  EXPECT_EQ(start[0].Field("file"), "se.wav");
  EXPECT_EQ(stop[0].ms, start[0].ms + 100);
  EXPECT_EQ(stop[0].Field("reason"), "command");
}

}  // namespace
}  // namespace tarv::testing
