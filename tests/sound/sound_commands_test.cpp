// Script-level sound tests: what each command family does, read from the
// sound log of headless runs (virtual clock, no audio device).
#include <gtest/gtest.h>

#include "tests/sound/sound_log_reader.h"
#include "tests/sound/wav_builder.h"

namespace tarv::testing {
namespace {

// A title with a 500 ms sound "se.wav", a 1000 ms "long.wav", 300 ms voice
// files and the story given.
class SoundTitle : public TestTitle {
 public:
  // The pieces are joined with no separators: header, *define, the define text, game, *start and
  // the story. Each piece passed in must bring its own newline, and a story that should end must
  // bring its own end command.
  explicit SoundTitle(const std::string& story, const std::string& define = "",
                      const std::string& header = "") {
    // A length is frames divided by rate: 11025 / 22050 is 0.5 s and 13230 / 44100 is 0.3 s. The
    // tests compare exact log times with these lengths, so changing a count shifts what they
    // expect.
    WriteBytes("se.wav", PcmWave(22050, 11025));
    WriteBytes("long.wav", PcmWave(48000, 48000));
    WriteBytes("short.wav", PcmWave(44100, 8820));  // 200 ms
    WriteBytes("voice/title.wav", PcmWave(44100, 13230));
    WriteBytes("voice/title2.wav", PcmWave(44100, 13230));
    WriteBytes("voice/name.mp3", PcmWave(44100, 13230));  // decoded by content
    Script(header + "*define\n" + define + "game\n*start\n" + story);
  }
};

TEST(SoundEffects, AOneShotEndsAtItsStartPlusItsLength) {
  // The wait outlasts the 500 ms sound by 300 ms, so its natural end is reached before the script
  // quits.
  SoundTitle title("dwave 3,\"se.wav\"\nwait 800\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto start = run.Find("se", "start", "3");
  auto end = run.Find("se", "end", "3");
  ASSERT_EQ(start.size(), 1u) << run.Text();
  ASSERT_EQ(end.size(), 1u) << run.Text();
  EXPECT_EQ(start[0].Field("file"), "se.wav");
  EXPECT_EQ(start[0].Field("loop"), "0");
  EXPECT_EQ(end[0].ms, start[0].ms + 500);
  EXPECT_TRUE(run.Find("se", "loop", "3").empty());
}

TEST(SoundEffects, ALoopIsLoggedAtEveryWrap) {
  // A 200 ms loop wraps at 200, 400 and 600 ms; the stop at 650 ms comes before a fourth wrap at
  // 800.
  SoundTitle title("dwaveloop 7,\"short.wav\"\nwait 650\ndwavestop 7\nend\n");
  SoundRun run = RunWithSoundLog(title);
  auto start = run.Find("se", "start", "7");
  auto loops = run.Find("se", "loop", "7");
  ASSERT_EQ(start.size(), 1u) << run.Text();
  ASSERT_EQ(loops.size(), 3u) << run.Text();
  for (size_t i = 0; i < loops.size(); ++i) {
    EXPECT_EQ(loops[i].ms, start[0].ms + 200 * static_cast<long>(i + 1));
  }
  auto stop = run.Find("se", "stop", "7");
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_EQ(stop[0].Field("reason"), "command");
  // A loop cut off by a command logs a stop and no end; end is for a sound that runs out by
  // itself.
  EXPECT_TRUE(run.Find("se", "end", "7").empty());
}

// A case passes when exactly one event matches route, channel and event, and its reason field
// equals reason. Routes without numbered channels log "-" as their channel.
struct EmptyNameCase {
  const char* name;
  const char* story;
  const char* route;
  const char* channel;
  const char* event;
  const char* reason;
};

TEST(SoundEffects, AnEmptyNameStopsWhatPlaysOrIsLoggedAsSkipped) {
  // Where something is playing or loaded, the empty name gives a stop with reason command; on a
  // silent channel it gives a skipped line with reason empty. In the last case the 200 ms one-shot
  // is over after the 300 ms wait, so the channel counts as silent.
  const EmptyNameCase cases[] = {
      {"dwave on a playing channel", "dwaveloop 3,\"se.wav\"\ndwave 3,\"\"\n", "se", "3", "stop",
       "command"},
      {"dwave on a silent channel", "dwave 3,\"\"\n", "se", "3", "skipped", "empty"},
      {"dwaveload on a loaded channel", "dwaveload 4,\"se.wav\"\ndwaveload 4,\"\"\n", "se", "4",
       "stop", "command"},
      {"wave playing", "waveloop \"se.wav\"\nwave \"\"\n", "wave", "-", "stop", "command"},
      {"wave silent", "wave \"\"\n", "wave", "-", "skipped", "empty"},
      {"mp3 playing", "bgm \"long.wav\"\nmp3 \"\"\n", "mp3", "-", "stop", "command"},
      {"mp3 silent", "bgm \"\"\n", "mp3", "-", "skipped", "empty"},
      {"chvol -1", "dwaveloop 9,\"se.wav\"\nchvol 9,-1\n", "se", "9", "stop", "command"},
      {"a finished one-shot is released", "dwave 3,\"short.wav\"\nwait 300\ndwave 3,\"\"\n", "se",
       "3", "skipped", "empty"},
  };
  for (const EmptyNameCase& c : cases) {
    SoundTitle title(std::string(c.story) + "end\n");
    SoundRun run = RunWithSoundLog(title);
    EXPECT_EQ(run.result.exitStatus, 0) << c.name << run.result.stderrText;
    auto found = run.Find(c.route, c.event, c.channel);
    ASSERT_EQ(found.size(), 1u) << c.name << "\n" << run.Text();
    EXPECT_EQ(found[0].Field("reason"), c.reason) << c.name;
    // At most one start means that the empty name itself started nothing.
    EXPECT_TRUE(run.Find(c.route, "start", c.channel).size() <= 1) << c.name;
  }
}

TEST(SoundEffects, ChvolLastsUntilTheChannelStartsAgain) {
  // sevol 60 is logged as attenuation 100 - 60 = 40, and chvol 5,50 as 50. The second dwaveloop
  // must go back to 40, so the chvol level is dropped together with the sound it was set on.
  SoundTitle title(
      "sevol 60\ndwaveloop 5,\"se.wav\"\nchvol 5,50\nwait 10\ndwaveloop 5,\"se.wav\"\nend\n");
  SoundRun run = RunWithSoundLog(title);
  auto starts = run.Find("se", "start", "5");
  auto levels = run.Find("se", "level", "5");
  ASSERT_EQ(starts.size(), 2u) << run.Text();
  ASSERT_EQ(levels.size(), 1u) << run.Text();
  EXPECT_EQ(starts[0].Field("att"), "40");
  EXPECT_EQ(levels[0].Field("att"), "50");
  EXPECT_EQ(starts[1].Field("att"), "40");  // the category level again
  auto stops = run.Find("se", "stop", "5");
  // The second loop is still playing when the script ends, so more stops may follow; the first one
  // is the replacement.
  ASSERT_GE(stops.size(), 1u);
  EXPECT_EQ(stops[0].Field("reason"), "replace");
}

TEST(SoundEffects, SevolStopsAt197AndDefsevolReaches199) {
  // The loops start before sevol because a level line is logged for a sound that is already
  // playing. sevol 30 gives attenuation 100 - 30 = 70 on channel 197 and must leave 198, 199 and 0
  // alone.
  SoundTitle title(
      "dwaveloop 1,\"se.wav\"\ndwaveloop 197,\"se.wav\"\ndwaveloop 198,\"se.wav\"\n"
      "dwaveloop 199,\"se.wav\"\ndwaveloop 0,\"se.wav\"\nsevol 30\nend\n");
  SoundRun run = RunWithSoundLog(title);
  EXPECT_EQ(run.Find("se", "level", "1").size(), 1u) << run.Text();
  ASSERT_EQ(run.Find("se", "level", "197").size(), 1u) << run.Text();
  EXPECT_EQ(run.Find("se", "level", "197")[0].Field("att"), "70");
  EXPECT_TRUE(run.Find("se", "level", "198").empty());
  EXPECT_TRUE(run.Find("se", "level", "199").empty());
  EXPECT_TRUE(run.Find("se", "level", "0").empty());  // the voice channel has its own

  // The same high channels are started in the define section, where defsevol 30 must also reach
  // the two that sevol left out.
  SoundTitle def("end\n",
                 "dwaveloop 197,\"se.wav\"\ndwaveloop 198,\"se.wav\"\ndwaveloop 199,\"se.wav\"\n"
                 "defsevol 30\n");
  SoundRun defined = RunWithSoundLog(def);
  for (const char* ch : {"197", "198", "199"}) {
    auto level = defined.Find("se", "level", ch);
    ASSERT_EQ(level.size(), 1u) << ch << "\n" << defined.Text();
    EXPECT_EQ(level[0].Field("att"), "70");
  }
}

// error is the expected outcome: true means exit status 1 with the range message, false means exit
// status 0.
struct ChannelCase {
  const char* story;
  bool error;
};

TEST(SoundEffects, ChannelNumbersOutside0To199AreAScriptError) {
  // The cases sit on both sides of the limits: 0 and 199 pass, -1 and 200 fail. dwaveloop 200 with
  // an empty name shows that the number is checked even when there is nothing to play.
  const ChannelCase cases[] = {
      {"dwave 199,\"se.wav\"\n", false}, {"dwave 0,\"se.wav\"\n", false},
      {"dwave 200,\"se.wav\"\n", true},  {"dwave -1,\"se.wav\"\n", true},
      {"dwaveloop 200,\"\"\n", true},    {"dwaveplay 200\n", true},
      {"dwavestop 200\n", true},         {"chvol 200,50\n", true},
  };
  for (const ChannelCase& c : cases) {
    SoundTitle title(std::string(c.story) + "end\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, c.error ? 1 : 0) << c.story << r.stderrText;
    if (c.error) {
      EXPECT_NE(r.stderrText.find("チャンネル番号"), std::string::npos) << c.story;
      EXPECT_NE(r.stderrText.find("が範囲外です。"), std::string::npos) << c.story;
    }
  }
}

TEST(SoundEffects, DwaveloadPlaysOnlyWhenAskedAndTheLogNamesItsFile) {
  // The 100 ms wait separates loading from playing, so the start must lie 100 ms after the load
  // line. The 600 ms wait then leaves room for the 500 ms sound to end.
  SoundTitle title("dwaveload 6,\"se.wav\"\nwait 100\ndwaveplay 6\nwait 600\nend\n");
  SoundRun run = RunWithSoundLog(title);
  auto load = run.Find("se", "load", "6");
  auto start = run.Find("se", "start", "6");
  auto end = run.Find("se", "end", "6");
  ASSERT_EQ(load.size(), 1u) << run.Text();
  ASSERT_EQ(start.size(), 1u) << run.Text();
  ASSERT_EQ(end.size(), 1u) << run.Text();
  EXPECT_EQ(start[0].ms, load[0].ms + 100);
  EXPECT_EQ(start[0].Field("file"), "se.wav");
  EXPECT_EQ(end[0].ms, start[0].ms + 500);
}

struct VolumeCase {
  const char* story;
  bool error;
};

TEST(Volumes, OutsideZeroTo100IsAScriptError) {
  // The limits themselves pass and one step beyond them fails. chvol also takes -1, its stop form,
  // so its lower error case is -2; -1 is accepted here although channel 3 is silent.
  const VolumeCase cases[] = {
      {"voicevol 100\n", false}, {"voicevol 0\n", false}, {"voicevol 101\n", true},
      {"sevol -1\n", true},      {"bgmvol 101\n", true},  {"mp3vol -1\n", true},
      {"chvol 3,101\n", true},   {"chvol 3,-2\n", true},  {"chvol 3,-1\n", false},
  };
  for (const VolumeCase& c : cases) {
    SoundTitle title(std::string(c.story) + "end\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, c.error ? 1 : 0) << c.story << r.stderrText;
    if (c.error) {
      EXPECT_NE(r.stderrText.find("ボリュームは０～１００です。"), std::string::npos) << c.story;
    }
  }
}

TEST(Volumes, QueriesReportTheVolumes) {
  // getbgmvol and getmp3vol must both give the 70 set by bgmvol, so the two names share one
  // volume. The bare line of variables prints them as text, which is what the text log holds.
  SoundTitle title(
      "voicevol 30\nsevol 45\nbgmvol 70\ngetvoicevol %1\ngetsevol %2\ngetbgmvol %3\n"
      "getmp3vol %4\n%1,%2,%3,%4\nend\n");
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_EQ(r.textLog.size(), 1u);
  EXPECT_EQ(r.textLog[0], "３０,４５,７０,７０");
}

TEST(Volumes, AQueryNeedsANumericVariable) {
  // $1 is a string variable, so the command must fail with a message that names both the command
  // and the argument position.
  SoundTitle title("getbgmvol $1\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("getbgmvolの第一引数は数字変数です。"), std::string::npos);
}

TEST(Volumes, LevelLinesForEachPlayingSoundTheCommandSets) {
  // All three loops play before the volumes change. bgmvol 60 then logs 100 - 60 = 40 on mp3, and
  // voicevol 20 logs 80 on channel 0. One line each shows that neither command touches the other's
  // sound.
  SoundTitle title(
      "bgm \"long.wav\"\ndwaveloop 0,\"se.wav\"\nwaveloop \"se.wav\"\nbgmvol 60\nvoicevol "
      "20\nend\n");
  SoundRun run = RunWithSoundLog(title);
  auto mp3 = run.Find("mp3", "level");
  ASSERT_EQ(mp3.size(), 1u) << run.Text();
  EXPECT_EQ(mp3[0].Field("att"), "40");
  auto voice = run.Find("se", "level", "0");
  ASSERT_EQ(voice.size(), 1u) << run.Text();
  EXPECT_EQ(voice[0].Field("att"), "80");
  EXPECT_TRUE(run.Find("wave", "level").empty());  // the wave channel has no level
}

TEST(VoiceShortcuts, NamesComeFromTheLowerCasedWord) {
  // The prefix picks the route: v plays on the wave channel, dv on effect channel 0 and mv on mp3.
  // The rest of the word, lower-cased, becomes the name under voice/, so VTITLE gives
  // voice/title.wav.
  SoundTitle title("VTITLE\nDvTitle2\nmvname\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto wave = run.Find("wave", "start");
  auto se = run.Find("se", "start", "0");
  auto mp3 = run.Find("mp3", "start");
  ASSERT_EQ(wave.size(), 1u) << run.Text();
  ASSERT_EQ(se.size(), 1u) << run.Text();
  ASSERT_EQ(mp3.size(), 1u) << run.Text();
  EXPECT_EQ(wave[0].Field("file"), "voice/title.wav");
  EXPECT_EQ(se[0].Field("file"), "voice/title2.wav");
  EXPECT_EQ(mp3[0].Field("file"), "voice/name.mp3");
}

TEST(VoiceShortcuts, AVoiceFileFoundNowhereIsTheLoadError) {
  SoundTitle title("vnothere\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  // The message spells the path with a backslash, while the log uses a slash. In the literal,
  // "\\n" is a backslash followed by the letter n, not a line break.
  EXPECT_NE(r.stderrText.find("ファイルvoice\\nothere.wavを開けません。"), std::string::npos)
      << r.stderrText;
}

TEST(VoiceShortcuts, TheMp3VoicePlaysAtTheVoiceLevelAndALaterBgmAtTheMusicLevel) {
  // The 400 ms wait lets the 300 ms voice end before bgm takes over the same route. voicevol 20
  // gives attenuation 80 and bgmvol 90 gives 10, so swapped levels would show at once.
  SoundTitle title("voicevol 20\nbgmvol 90\nmvname\nwait 400\nbgm \"long.wav\"\nend\n");
  SoundRun run = RunWithSoundLog(title);
  auto starts = run.Find("mp3", "start");
  ASSERT_EQ(starts.size(), 2u) << run.Text();
  EXPECT_EQ(starts[0].Field("att"), "80");
  EXPECT_EQ(starts[1].Field("att"), "10");
}

TEST(VoiceShortcuts, ALeftClickEndsTheWaveVoice) {
  SoundTitle title("vtitle\nクリック@\nend\n");
  SoundRun run = RunWithSoundLog(title, "wait 900\nclick\n");
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  // The voice is 300 ms long from 505 ms: by 900 ms it ended by itself, so no click stop.
  EXPECT_EQ(run.Find("wave", "end").size(), 1u) << run.Text();

  SoundTitle early("vtitle\nクリック@\nend\n");
  // At 600 ms the voice that began at 505 ms is still playing, so this click cuts it off: a stop
  // with reason click and no end.
  SoundRun clicked = RunWithSoundLog(early, "wait 600\nclick\n");
  auto stop = clicked.Find("wave", "stop");
  ASSERT_EQ(stop.size(), 1u) << clicked.Text();
  EXPECT_EQ(stop[0].Field("reason"), "click");
  EXPECT_TRUE(clicked.Find("wave", "end").empty());
}

TEST(AutoMode, AClickWaitWaitsForTheVoiceToEnd) {
  // Auto mode is switched on from the menu during the first wait; the
  // second wait then lasts until the 300 ms voice is over.
  SoundTitle title("一@\nvtitle\n二@\ndwave 5,\"se.wav\"\nend\n", "automode_time 10\n");
  SoundRun run = RunWithSoundLog(title, "wait 600\nmenu 40019\n");
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto voice = run.Find("wave", "start");
  // The dwave stands right after the second wait, so its start marks the moment that wait was
  // left. The event list sends no click that could have ended it.
  auto after = run.Find("se", "start", "5");
  ASSERT_EQ(voice.size(), 1u) << run.Text();
  ASSERT_EQ(after.size(), 1u) << run.Text();
  EXPECT_GE(after[0].ms, voice[0].ms + 300) << run.Text();
  // The upper bound leaves 40 ms of slack, so a wait that goes on well past the voice fails too.
  EXPECT_LE(after[0].ms, voice[0].ms + 340) << run.Text();
}

TEST(SkipMode, EffectsAreSkippedButBgmStarts) {
  // The wait at @ gives the menu command time to switch skip mode on before a sound command runs.
  // No click is sent, because skipping carries the script past the wait.
  SoundTitle title("一@\ndwave 3,\"se.wav\"\nwave \"se.wav\"\nbgm \"long.wav\"\nend\n");
  SoundRun run = RunWithSoundLog(title, "wait 600\nmenu 40006\n");
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto skipped = run.Find("se", "skipped", "3");
  ASSERT_EQ(skipped.size(), 1u) << run.Text();
  EXPECT_EQ(skipped[0].Field("reason"), "skipmode");
  ASSERT_EQ(run.Find("wave", "skipped").size(), 1u) << run.Text();
  EXPECT_EQ(run.Find("mp3", "start").size(), 1u) << run.Text();
}

TEST(SkipMode, ModeWaveDemoPlaysEffectsWhileSkipping) {
  SoundTitle title("一@\ndwave 3,\"se.wav\"\nend\n", "mode_wave_demo\n");
  SoundRun run = RunWithSoundLog(title, "wait 600\nmenu 40006\n");
  EXPECT_EQ(run.Find("se", "start", "3").size(), 1u) << run.Text();
}

TEST(SoundOff, EffectsAreSkippedWithTheMenuSwitchOff) {
  SoundTitle title("一@\ndwave 3,\"se.wav\"\nend\n");
  // The click follows to release the wait at @, so that the script reaches dwave with the sound
  // already switched off.
  SoundRun run = RunWithSoundLog(title, "wait 600\nmenu 40018\nwait 10\nclick\n");
  auto skipped = run.Find("se", "skipped", "3");
  ASSERT_EQ(skipped.size(), 1u) << run.Text();
  EXPECT_EQ(skipped[0].Field("reason"), "soundoff");
}

TEST(Mp3Fades, ANewBgmWaitsForTheOldOneToFadeOut) {
  // With t as the first start, the second bgm comes at t + 100. The old tune fades until t + 1100,
  // is stopped as replaced, and the new one starts at that same moment.
  SoundTitle title("mp3fadeout 1000\nbgm \"long.wav\"\nwait 100\nbgm \"se.wav\"\nend\n");
  SoundRun run = RunWithSoundLog(title);
  auto fade = run.Find("mp3", "fade");
  auto fadeend = run.Find("mp3", "fadeend");
  auto starts = run.Find("mp3", "start");
  auto stops = run.Find("mp3", "stop");
  ASSERT_EQ(fade.size(), 1u) << run.Text();
  ASSERT_EQ(fadeend.size(), 1u) << run.Text();
  ASSERT_EQ(starts.size(), 2u) << run.Text();
  ASSERT_GE(stops.size(), 1u) << run.Text();
  EXPECT_EQ(fade[0].Field("from"), "0");
  EXPECT_EQ(fade[0].Field("to"), "100");
  EXPECT_EQ(fade[0].Field("ms"), "1000");
  EXPECT_EQ(fade[0].ms, starts[0].ms + 100);
  EXPECT_EQ(fadeend[0].ms, fade[0].ms + 1000);
  EXPECT_EQ(stops[0].Field("reason"), "replace");
  EXPECT_EQ(starts[1].ms, fade[0].ms + 1000);
  EXPECT_EQ(starts[1].Field("att"), "0");  // the level is back for the next one
}

TEST(Mp3Fades, SkipModeDividesTheFadeTimeBy8) {
  // bgmstop is what starts the fade here, after skip mode was switched on at the @ wait; 1000 / 8
  // gives the 125 ms.
  SoundTitle title("mp3fadeout 1000\nbgm \"long.wav\"\n一@\nbgmstop\nend\n");
  SoundRun run = RunWithSoundLog(title, "wait 600\nmenu 40006\n");
  auto fade = run.Find("mp3", "fade");
  auto fadeend = run.Find("mp3", "fadeend");
  ASSERT_EQ(fade.size(), 1u) << run.Text();
  ASSERT_EQ(fadeend.size(), 1u) << run.Text();
  EXPECT_EQ(fade[0].Field("ms"), "125");
  EXPECT_EQ(fadeend[0].ms, fade[0].ms + 125);
}

TEST(Mp3Fades, AFadeInStartsSilentAndRisesToTheMusicLevel) {
  // bgmvol 80 means attenuation 20, so the fade runs from 100, which is silent, to 20 and not to
  // 0. The story has no wait after bgm, yet the end of the fade must be logged 400 ms later.
  SoundTitle title("bgmvol 80\nmp3fadein 400\nbgm \"long.wav\"\ngetbgmvol %1\n%1\nend\n");
  SoundRun run = RunWithSoundLog(title);
  auto start = run.Find("mp3", "start");
  auto fade = run.Find("mp3", "fade");
  auto fadeend = run.Find("mp3", "fadeend");
  ASSERT_EQ(start.size(), 1u) << run.Text();
  ASSERT_EQ(fade.size(), 1u) << run.Text();
  ASSERT_EQ(fadeend.size(), 1u) << run.Text();
  EXPECT_EQ(start[0].Field("att"), "100");
  EXPECT_EQ(fade[0].Field("from"), "100");
  EXPECT_EQ(fade[0].Field("to"), "20");
  EXPECT_EQ(fadeend[0].ms, start[0].ms + 400);
  EXPECT_EQ(fadeend[0].Field("att"), "20");
  ASSERT_EQ(run.result.textLog.size(), 1u);
  EXPECT_EQ(run.result.textLog[0], "８０");
}

TEST(Mp3Offset, BgmWithSecondsInParenthesesStartsThatFarIn) {
  // se.wav lasts 500 ms: started 300 ms in, it first wraps after 200.
  SoundTitle title("bgm \"(0.3)se.wav\"\nwait 800\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto start = run.Find("mp3", "start");
  auto loops = run.Find("mp3", "loop");
  ASSERT_EQ(start.size(), 1u) << run.Text();
  EXPECT_EQ(start[0].Field("file"), "se.wav");
  ASSERT_GE(loops.size(), 2u) << run.Text();
  EXPECT_EQ(loops[0].ms, start[0].ms + 200);
  // Later rounds play from the beginning of the file, not from the offset: 200 ms are left of the
  // first round, then a full 500 ms follow, which makes 700.
  EXPECT_EQ(loops[1].ms, start[0].ms + 700);
}

TEST(Ducking, TheBgmGoesDownWhileTheVoicePlaysAndComesBack) {
  // The first query, at 400 ms, falls inside the 500 ms voice. The second, 800 ms later, comes
  // about 700 ms after the voice ended, when the level must be back.
  SoundTitle title(
      "bgmdownmode 1\nbgm \"long.wav\"\ndwave 0,\"se.wav\"\nwait 400\ngetbgmvol %1\n"
      "wait 800\ngetbgmvol %2\n%1,%2\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto ducks = run.Find("mp3", "duck");
  // The level moves in steps of 2: 25 steps from 0 to 50 and 25 back to 0 make the 50 lines asked
  // for. Indexes 0 to 24 are the way down, so 25 is the first step up.
  ASSERT_GE(ducks.size(), 50u) << run.Text();
  EXPECT_EQ(ducks[0].Field("from"), "0");
  EXPECT_EQ(ducks[0].Field("to"), "2");
  EXPECT_EQ(ducks[24].Field("to"), "50");  // down to half the base volume
  EXPECT_EQ(ducks[25].Field("from"), "50");
  EXPECT_EQ(ducks[25].Field("to"), "48");  // back up once the voice ended
  EXPECT_EQ(ducks.back().Field("to"), "0");
  auto voice_start = run.Find("se", "start", "0");
  ASSERT_EQ(voice_start.size(), 1u);
  EXPECT_GT(ducks[25].ms, voice_start[0].ms + 500);
  EXPECT_LE(ducks[25].ms, voice_start[0].ms + 510);
  ASSERT_EQ(run.result.textLog.size(), 1u);
  EXPECT_EQ(run.result.textLog[0], "５０,１００");  // getbgmvol reports the ducked level
}

TEST(LoopBgm, TheLoopFollowsTheIntroEvenWithDucking) {
  for (const char* mode : {"0", "1"}) {
    SoundTitle title(std::string("bgmdownmode ") + mode +
                     "\nloopbgm \"se.wav\",\"short.wav\"\nwait 1000\nloopbgmstop\nend\n");
    SoundRun run = RunWithSoundLog(title);
    ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
    auto intro = run.Find("se", "start", "198");
    // The intro runs on channel 198 and the loop on 199, where its beginning is logged as a
    // switch.
    auto sw = run.Find("se", "switch", "199");
    auto loops = run.Find("se", "loop", "199");
    ASSERT_EQ(intro.size(), 1u) << mode << run.Text();
    ASSERT_EQ(sw.size(), 1u) << mode << run.Text();
    EXPECT_EQ(sw[0].ms, intro[0].ms + 500) << mode;
    EXPECT_EQ(sw[0].Field("file"), "short.wav");
    // After the 500 ms intro the 200 ms loop wraps at 700 and 900 ms; loopbgmstop at 1000 comes
    // before the next wrap at 1100.
    ASSERT_EQ(loops.size(), 2u) << mode << run.Text();
    EXPECT_EQ(loops[0].ms, sw[0].ms + 200);
    EXPECT_EQ(loops[1].ms, sw[0].ms + 400);
    auto stop = run.Find("se", "stop", "199");
    ASSERT_EQ(stop.size(), 1u) << mode << run.Text();
    EXPECT_EQ(stop[0].Field("reason"), "command");
  }
}

struct StopCase {
  const char* name;
  const char* story;
  const char* reason;
};

TEST(StopAllSound, EachCallerNamesItsReason) {
  // reset and definereset run the script again, so %10 serves as a flag for the second pass. After
  // reset it still holds 1 and the script ends at its first line.
  const StopCase cases[] = {
      {"reset", "if %10==1 end\nmov %10,1\nbgm \"long.wav\"\nreset\n", "reset"},
      {"definereset", "if %10==1 end\nmov %10,1\nbgm \"long.wav\"\ndefinereset\n", "stopall"},
      {"a script error", "bgm \"long.wav\"\nvoicevol 200\n", "stopall"},
      {"replace", "bgm \"long.wav\"\nbgm \"se.wav\"\nend\n", "replace"},
      {"stop", "bgm \"long.wav\"\nstop\nend\n", "command"},
      {"quit", "bgm \"long.wav\"\nend\n", "quit"},
  };
  for (const StopCase& c : cases) {
    SoundTitle title(c.story, "", ";value10\n");
    // definereset reloads the globals too, so that case runs until the limit.
    SoundRun run = RunWithSoundLog(title, "", {"--limit-ms", "3000"});
    auto stops = run.Find("mp3", "stop");
    // The exit status is left unchecked because the cases end in different ways, one of them in a
    // script error. Repeated passes can log further stops, so just the first is read.
    ASSERT_GE(stops.size(), 1u) << c.name << "\n" << run.Text();
    EXPECT_EQ(stops[0].Field("reason"), c.reason) << c.name << "\n" << run.Text();
  }
}

TEST(StopAllSound, OneShotEffectsPlayOnAcrossAReset) {
  // In the second pass %10 is 1, so the script just waits 600 ms, long enough for the 500 ms
  // one-shot begun before the reset to log its end. The loop on channel 3 is the contrast: reset
  // stops it.
  SoundTitle title(
      "if %10==1 wait 600:end\nmov %10,1\ndwave 2,\"se.wav\"\ndwaveloop 3,\"se.wav\"\nreset\n", "",
      ";value10\n");
  SoundRun run = RunWithSoundLog(title);
  EXPECT_EQ(run.Find("se", "end", "2").size(), 1u) << run.Text();
  auto stop = run.Find("se", "stop", "3");
  ASSERT_EQ(stop.size(), 1u) << run.Text();
  EXPECT_EQ(stop[0].Field("reason"), "reset");
}

// message decides how a case is checked. When it is not empty, it is looked for in standard error;
// when it is empty, standard error must be empty too and one skipped line must carry reason.
struct FileCase {
  const char* name;
  const char* define;
  const char* story;
  int status;
  const char* message;  // in standard error
  const char* reason;   // of the skipped line
};

TEST(SoundFiles, MissingAndBrokenFiles) {
  const FileCase cases[] = {
      {"missing", "", "dwave 1,\"nothere.wav\"\n", 1, "ファイルnothere.wavを開けません。", ""},
      {"missing under noloaderror", "noloaderror\n", "dwave 1,\"nothere.wav\"\n", 0, "", "missing"},
      {"missing under nodv", "nodv\n", "dwave 1,\"nothere.wav\"\n", 0, "", "nodv"},
      {"broken", "", "dwave 1,\"broken.wav\"\n", 1, "ファイルbroken.wavを開けません。", ""},
      {"broken under noloaderror", "noloaderror\n", "dwave 1,\"broken.wav\"\n", 0, "", "error"},
      {"wrong extension", "", "dwave 1,\"se.bmp\"\n", 1, "ファイルse.bmpを開けません。", ""},
      {"midi on the wave channel", "", "wave \"tune.wav\"\n", 1, "ファイルtune.wavを開けません。",
       ""},
  };
  for (const FileCase& c : cases) {
    SoundTitle title(std::string(c.story) + "end\n", c.define);
    // A format chunk without channels.
    title.WriteBytes("broken.wav", RiffWave(std::string("fmt \x10\0\0\0\x01\0\0\0", 12) +
                                            std::string(12, '\x01') + "data\x04\0\0\0abcd"));
    // The content is a proper WAVE file under a picture's extension, so the failure must come from
    // the extension and not from decoding.
    title.WriteBytes("se.bmp", PcmWave(22050, 100));
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    title.WriteBytes("tune.wav", std::string("MThd\0\0\0\x06\0\0\0\x01\x01\xe0", 14));
    SoundRun run = RunWithSoundLog(title);
    EXPECT_EQ(run.result.exitStatus, c.status) << c.name << run.result.stderrText;
    if (*c.message) {
      EXPECT_NE(run.result.stderrText.find(c.message), std::string::npos) << c.name;
    } else {
      EXPECT_EQ(run.result.stderrText, "") << c.name;
      // The first letter of the case's name picks the route, so renaming a case can change which
      // events are searched.
      auto skipped = run.Find(c.name[0] == 'w' ? "wave" : "se", "skipped");
      ASSERT_EQ(skipped.size(), 1u) << c.name << run.Text();
      EXPECT_EQ(skipped[0].Field("reason"), c.reason) << c.name;
    }
  }
}

TEST(SoundFiles, ADataChunkLongerThanTheFileIsClamped) {
  SoundTitle title("dwave 1,\"cut.wav\"\nwait 400\nend\n");
  std::string full = PcmWave(22050, 11025);
  // The 44 bytes are the RIFF header (12), the format chunk (24) and the data chunk's header (8).
  // After them come 2205 frames of 2 bytes, 100 ms at 22050 Hz. The 400 ms wait is shorter than
  // the claimed 500 ms, so an end at the claimed length would come too late.
  title.WriteBytes("cut.wav", full.substr(0, 44 + 2 * 2205));  // 100 ms of the 500 it claims
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  auto start = run.Find("se", "start", "1");
  auto end = run.Find("se", "end", "1");
  ASSERT_EQ(end.size(), 1u) << run.Text();
  EXPECT_EQ(end[0].ms, start[0].ms + 100);
}

}  // namespace
}  // namespace tarv::testing
