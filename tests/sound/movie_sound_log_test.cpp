// What the sound log records of movies on route "movie": the start, the end
// when a movie plays to its end, the stop with its reason, and a clip that
// cannot be shown.
#include <gtest/gtest.h>

#include "tests/sound/generated_clip.h"
#include "tests/sound/sound_log_reader.h"

namespace tarv::testing {
namespace {

// Half a second: five frames of a tenth of a second.
void WriteHalfSecondClip(TestTitle& title, const std::string& name) {
  ClipLayout layout;
  layout.frameColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};
  ASSERT_TRUE(WriteClip(title.Folder() + "/" + name, layout));
}

// The movie lines as "EVENT FIELDS", in order.
std::vector<std::string> MovieLines(const SoundRun& run) {
  std::vector<std::string> lines;
  for (const SoundEvent& e : run.events) {
    if (e.route != "movie") continue;
    std::string line = e.event;
    for (const std::string& f : e.fields) line += " " + f;
    lines.push_back(line);
  }
  return lines;
}

struct LogCase {
  const char* name;
  const char* story;
  const char* events;
  std::vector<std::string> lines;
};

class MovieSoundLog : public ::testing::TestWithParam<LogCase> {};

TEST_P(MovieSoundLog, RecordsTheMovie) {
  const LogCase& c = GetParam();
  TestTitle title;
  WriteHalfSecondClip(title, "clip.avi");
  title.WriteBytes("broken.avi", std::string(2000, '\x33'));
  title.Script("*define\ngame\n*start\n" + std::string(c.story) + "end\n");
  SoundRun run = RunWithSoundLog(title, c.events);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  EXPECT_EQ(MovieLines(run), c.lines) << run.Text();
}

const LogCase kLogCases[] = {
    {"PlaysToItsEnd",
     "mpegplay \"clip.avi\",0\n",
     "",
     {"start file=clip.avi", "end file=clip.avi"}},
    {"AviPlaysToItsEnd", "avi \"clip.avi\",1\n", "", {"start file=clip.avi", "end file=clip.avi"}},
    {"StoppedByAClick",
     "mpegplay \"clip.avi\",1\n",
     "wait 800\nclick\n",
     {"start file=clip.avi", "stop file=clip.avi reason=click"}},
    {"StoppedByQuitting",
     "movie \"clip.avi\",loop\n",
     "wait 2000\nquit\n",
     {"start file=clip.avi", "stop file=clip.avi reason=quit"}},
    {"StoppedByTheCommand",
     "movie \"clip.avi\",async,loop\nwait 2000\nmovie stop\n",
     "",
     {"start file=clip.avi", "stop file=clip.avi reason=command"}},
    // The story starts again after the reset and plays the movie through.
    {"StoppedByAReset",
     "mpegplay \"clip.avi\",0\n",
     "wait 700\nmenu 40028\n",
     {"start file=clip.avi", "stop file=clip.avi reason=reset", "start file=clip.avi",
      "end file=clip.avi"}},
    // One movie at a time: a blocking movie replaces an asynchronous one.
    {"ABlockingMovieStopsAnAsynchronousOne",
     "movie \"clip.avi\",async,loop\nwait 200\nmpegplay \"clip.avi\",0\nwait 200\nmovie stop\n",
     "",
     {"start file=clip.avi", "stop file=clip.avi reason=command", "start file=clip.avi",
      "end file=clip.avi"}},
    {"AsyncEndIsRecordedOnce",
     "movie \"clip.avi\",async\nwait 2000\nmovie stop\n",
     "",
     {"start file=clip.avi", "end file=clip.avi"}},
    {"ABrokenClipIsSkipped",
     "mpegplay \"broken.avi\",0\n",
     "",
     {"skipped file=broken.avi reason=error"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, MovieSoundLog, ::testing::ValuesIn(kLogCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The last frame keeps its time: the end comes half a second after the start.
TEST(MovieSoundLogTimes, TheEndComesAfterTheLastFramesTime) {
  TestTitle title;
  WriteHalfSecondClip(title, "clip.avi");
  title.Script("*define\ngame\n*start\nmpegplay \"clip.avi\",0\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  std::vector<SoundEvent> start = run.Find("movie", "start"), end = run.Find("movie", "end");
  ASSERT_EQ(start.size(), 1u);
  ASSERT_EQ(end.size(), 1u);
  // The playing loop looks at the clock every few milliseconds.
  EXPECT_GE(end[0].ms - start[0].ms, 500) << run.Text();
  EXPECT_LT(end[0].ms - start[0].ms, 515) << run.Text();
}

// A movie with sound: the sound plays on the movie route at the MP3 level
// and ends when played out, after the pictures (0.5 s) are over.
void WriteClipWithSound(TestTitle& title, double seconds) {
  ClipLayout layout;
  layout.frameColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF};
  layout.soundSeconds = seconds;
  ASSERT_TRUE(WriteClip(title.Folder() + "/talk.avi", layout));
}

TEST(MovieSound, PlaysOutAfterThePictures) {
  TestTitle title;
  WriteClipWithSound(title, 1.5);
  title.Script("*define\ngame\n*start\nmpegplay \"talk.avi\",0\n=after\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  EXPECT_EQ(MovieLines(run), (std::vector<std::string>{"start file=talk.avi loop=0 att=0", "end"}))
      << run.Text();
  std::vector<SoundEvent> start = run.Find("movie", "start"), end = run.Find("movie", "end");
  ASSERT_EQ(start.size(), 1u);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_GE(end[0].ms - start[0].ms, 1500) << run.Text();
  EXPECT_LT(end[0].ms - start[0].ms, 1600) << run.Text();
  EXPECT_EQ(run.result.textLog, std::vector<std::string>{"=after"});
}

TEST(MovieSound, StopsWithTheClick) {
  TestTitle title;
  WriteClipWithSound(title, 3);
  title.Script("*define\ngame\n*start\nmpegplay \"talk.avi\",1\nend\n");
  SoundRun run = RunWithSoundLog(title, "wait 1000\nclick\n");
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  EXPECT_EQ(MovieLines(run),
            (std::vector<std::string>{"start file=talk.avi loop=0 att=0", "stop reason=click"}))
      << run.Text();
}

// The movie's sound follows the MP3 level: bgmvol changes it while it plays.
TEST(MovieSound, FollowsTheMusicLevel) {
  TestTitle title;
  WriteClipWithSound(title, 3);
  title.Script(
      "*define\ngame\n*start\nbgmvol 80\nmovie \"talk.avi\",async\nwait 500\nbgmvol 30\n"
      "wait 500\nmovie stop\nend\n");
  SoundRun run = RunWithSoundLog(title);
  ASSERT_EQ(run.result.exitStatus, 0) << run.result.stderrText;
  EXPECT_EQ(MovieLines(run), (std::vector<std::string>{"start file=talk.avi loop=0 att=20",
                                                       "level att=70", "stop reason=command"}))
      << run.Text();
}

}  // namespace
}  // namespace tarv::testing
