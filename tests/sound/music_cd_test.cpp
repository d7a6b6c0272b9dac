// The music route (MIDI through the synthesiser) and CD tracks played from
// the files cd/trackNN.* of the title folder.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/midi.h"
#include "tests/sound/midi_builder.h"
#include "tests/sound/sound_log_reader.h"
#include "tests/sound/wav_builder.h"

namespace tarv::testing {
namespace {

// Checks the MIDI producer directly, then plays songs and CD tracks from stories and reads the
// sound log. MusicTitle fills a title folder with one song and two short tracks of known length,
// and RunWithSoundLog runs its story. Find then picks events by route, event name and, for CD,
// track number, and their times and fields are compared with the lengths of the files and the
// waits in the story.
TEST(Midi, ASongIsAsLongAsItsEventsAndSoundsWithASoundfont) {
  std::string song = MidiSong(2);  // one second
  auto bytes = std::make_shared<const std::vector<uint8_t>>(song.begin(), song.end());
  ASSERT_TRUE(sound::LooksLikeMidi(*bytes));
  auto producer = sound::MakeMidiProducer(bytes, false);
  // Room for 4096 stereo frames. Produce counts in frames, so n frames fill n * 2 floats.
  std::vector<float> out(4096 * 2);
  size_t total = 0;
  double peak = 0;
  for (;;) {
    bool looped = false;
    size_t n = producer->Produce(out.data(), 4096, looped);
    if (n == 0) break;
    for (size_t i = 0; i < n * 2; ++i) peak = std::max(peak, std::fabs(double(out[i])));
    total += n;
    // Ten seconds of output for a one-second song means that the end never comes; the check keeps
    // the loop from running forever.
    ASSERT_LT(total, 48000u * 10) << "the song never ends";
  }
  // One second is 48000 frames. The end may come up to 200 frames late, which is about 4 ms.
  EXPECT_GE(total, 48000u);
  EXPECT_LE(total, 48000u + 200);
  // The length holds without a soundfont, so it is checked before the skip; only the loudness
  // needs one.
  if (sound::SoundfontPath().empty()) GTEST_SKIP() << "no soundfont installed";
  EXPECT_GT(peak, 0.01);
}

TEST(Midi, NotMidiIsRecognised) {
  // All zero bytes, so the MThd mark that opens a MIDI file is not there.
  std::vector<uint8_t> wav(44, 0);
  EXPECT_FALSE(sound::LooksLikeMidi(wav));
}

class MusicTitle : public TestTitle {
 public:
  // The define text goes in before "game" and needs its own line feed. Unlike the define block,
  // the story gets nothing added, so it has to bring its own "end".
  explicit MusicTitle(const std::string& story, const std::string& define = "") {
    WriteBytes("tune.mid", MidiSong(2));
    WriteBytes("cd/track02.wav", PcmWave(22050, 11025));  // 500 ms
    WriteBytes("cd/Track03.WAV", PcmWave(48000, 9600));   // 200 ms, any letter case
    Script("*define\n" + define + "game\n*start\n" + story);
  }
};

TEST(Music, PlayonceEndsWithTheSongAndPlayLoopsIt) {
  // The song lasts 1000 ms, so it is over within the first wait of 1200. The looping one wraps at
  // about 1000 and 2000 ms, both inside the wait of 2100, which gives two loop events and no
  // second end.
  MusicTitle title("playonce \"tune.mid\"\nwait 1200\nplay \"tune.mid\"\nwait 2100\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto starts = run.Find("music", "start");
  auto end = run.Find("music", "end");
  auto loops = run.Find("music", "loop");
  ASSERT_EQ(starts.size(), 2u) << run.Text();
  ASSERT_EQ(end.size(), 1u) << run.Text();
  EXPECT_GE(end[0].ms, starts[0].ms + 1000);
  // The 5 ms leave room for the few frames a song may run past its last event.
  EXPECT_LE(end[0].ms, starts[0].ms + 1005);
  EXPECT_EQ(starts[1].Field("loop"), "1");
  ASSERT_EQ(loops.size(), 2u) << run.Text();
  EXPECT_GE(loops[0].ms, starts[1].ms + 1000);
  EXPECT_LE(loops[0].ms, starts[1].ms + 1005);
}

TEST(Music, OnlyMidiFilesPlayOnTheMusicRoute) {
  MusicTitle title("play \"song.ogg\"\nend\n");
  // The file is there, so the error comes from its not being a MIDI file and not from its absence.
  title.WriteBytes("song.ogg", PcmWave(22050, 100));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("ファイルsong.oggを開けません。"), std::string::npos);
}

TEST(CdTracks, ATrackPlaysFromItsFileAndAboveTheCountTheLastOne) {
  // The highest track in the folder is 3, so "*9" plays that one. It cuts off the looping track 2,
  // and the wait of 300 ms leaves time for its 200 ms to play out.
  MusicTitle title("play \"*2\"\nwait 100\nplayonce \"*9\"\nwait 300\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto two = run.Find("cd", "start", "2");
  auto three = run.Find("cd", "start", "3");
  ASSERT_EQ(two.size(), 1u) << run.Text();
  ASSERT_EQ(three.size(), 1u) << run.Text();
  EXPECT_EQ(two[0].Field("file"), "cd/track02.wav");
  EXPECT_EQ(two[0].Field("loop"), "1");
  EXPECT_EQ(three[0].Field("file"), "cd/Track03.WAV");
  EXPECT_EQ(three[0].Field("loop"), "0");
  auto replaced = run.Find("cd", "stop", "2");
  ASSERT_EQ(replaced.size(), 1u) << run.Text();
  EXPECT_EQ(replaced[0].Field("reason"), "replace");
  auto end = run.Find("cd", "end", "3");
  ASSERT_EQ(end.size(), 1u) << run.Text();
  EXPECT_EQ(end[0].ms, three[0].ms + 200);
}

TEST(CdTracks, TheSameTrackAgainDoesNothingAndAOneTrackDiscPlaysNothing) {
  // A restart by the second command would log a second start.
  MusicTitle title("play \"*2\"\nplay \"*2\"\nend\n");
  SoundRun run = RunWithSoundLog(title);
  EXPECT_EQ(run.Find("cd", "start").size(), 1u) << run.Text();

  // A plain TestTitle, because MusicTitle would add tracks 2 and 3 to the disc.
  TestTitle single;
  single.WriteBytes("cd/track01.wav", PcmWave(22050, 11025));
  single.Script("*define\ngame\n*start\nplay \"*1\"\nend\n");
  SoundRun none = RunWithSoundLog(single);
  EXPECT_EQ(none.result.exitStatus, 0) << none.result.stderrText;
  EXPECT_TRUE(none.Find("cd", "start").empty()) << none.Text();
}

TEST(CdTracks, StoppingFadesOverCdfadeoutUnlessConfigSaysCdfadeoff) {
  struct Case {
    const char* define;
    bool config_off;
    long fade_ms;  // -1: no fade
  };
  // Without a setting the fade takes 1000 ms. Both cdfadeoff in config.txt and a cdfadeout of 0
  // stop the track at once.
  const Case cases[] = {{"", false, 1000},
                        {"cdfadeout 300\n", false, 300},
                        {"", true, -1},
                        {"cdfadeout 0\n", false, -1}};
  for (const Case& c : cases) {
    MusicTitle title("play \"*2\"\nwait 50\nplaystop\nend\n", c.define);
    if (c.config_off) title.WriteBytes("config.txt", "cdfadeoff\n");
    SoundRun run = RunWithSoundLog(title);
    auto fade = run.Find("cd", "fade", "2");
    auto stop = run.Find("cd", "stop", "2");
    auto start = run.Find("cd", "start", "2");
    ASSERT_EQ(stop.size(), 1u) << c.define << run.Text();
    if (c.fade_ms < 0) {
      EXPECT_TRUE(fade.empty()) << c.define;
      EXPECT_EQ(stop[0].ms, start[0].ms + 50);
    } else {
      ASSERT_EQ(fade.size(), 1u) << c.define << run.Text();
      EXPECT_EQ(fade[0].Field("ms"), std::to_string(c.fade_ms));
      // The stop is logged when the fade is over, not when it begins: with cdfadeout 300 it comes
      // 50 + 300 = 350 ms after the start.
      EXPECT_EQ(stop[0].ms, start[0].ms + 50 + c.fade_ms);
    }
  }
}

TEST(CdTracks, TheCdVolumeIsASoftwareLevelOnTheRoute) {
  MusicTitle title(
      "setcdvol 6554\nplay \"*2\"\ngetcdvol %1\nsetcdvol -5\ngetcdvol %2\n%1,%2\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto start = run.Find("cd", "start", "2");
  ASSERT_EQ(start.size(), 1u);
  EXPECT_EQ(start[0].Field("att"), "80");  // a tenth of the level: -20 dB
  auto level = run.Find("cd", "level", "2");
  // The track is already playing when the second setcdvol comes, so the change is logged as a
  // level event. The -5 counts as 0: full attenuation, and getcdvol reads back 0.
  ASSERT_EQ(level.size(), 1u) << run.Text();
  EXPECT_EQ(level[0].Field("att"), "100");
  ASSERT_EQ(run.result.textLog.size(), 1u);
  EXPECT_EQ(run.result.textLog[0], "６５５４,０");
}

TEST(CdTracks, CdCommandsDoNothingWithCdAudioOff) {
  MusicTitle title("一@\nplay \"*2\"\nend\n");
  // The story waits at the "@" until the click, so the menu switches CD audio off before the play
  // command is reached.
  SoundRun run = RunWithSoundLog(title, "wait 600\nmenu 40022\nwait 10\nclick\n");
  EXPECT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  EXPECT_TRUE(run.Find("cd", "start").empty()) << run.Text();
}

TEST(CdTracks, TheMenuSwitchStopsTheTrackAndPlaysItAgain) {
  MusicTitle title("play \"*2\"\n一@\nend\n");
  SoundRun run =
      RunWithSoundLog(title, "wait 600\nmenu 40022\nwait 100\nmenu 40021\nwait 100\nclick\n");
  EXPECT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto starts = run.Find("cd", "start", "2");
  auto stops = run.Find("cd", "stop", "2");
  ASSERT_EQ(starts.size(), 2u) << run.Text();
  // Only the first stop is checked, since the track that was started again may be stopped once
  // more when the run ends.
  ASSERT_GE(stops.size(), 1u) << run.Text();
  EXPECT_EQ(stops[0].ms, 600);
  // The waits add up to 600 + 100 ms. The track comes back without a new play command and still
  // loops.
  EXPECT_EQ(starts[1].ms, 700);
  EXPECT_EQ(starts[1].Field("loop"), "1");
}

}  // namespace
}  // namespace tarv::testing
