// Movies played headless on the virtual clock: the frame shown over the
// window picture (screenshots), where it is placed, how play ends, and the
// errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "archive/archive_writer.h"
#include "tests/sound/movie_clips.h"
#include "tests/support/screenshots.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Plays clips in scripted stories and checks what the run leaves behind: screenshots, text log,
// exit status and error report. Many tests build the script with Story, which paints the window
// red first, so a red pixel means the picture shows and another colour means the movie covers it.
// RunWithShots runs the story with an event script that takes named screenshots, and Screenshot
// then loads them for ColourAt. The waits in the story and those in the event script run side by
// side, so a change to one has to be checked against the other.
constexpr uint32_t kBlue = 0x0300FC;  // blue.mpg's pixels
constexpr uint32_t kRed = 0xFF0000;   // the background behind the movies

// The argument needs its own trailing line feed, or the closing "end" would join its last command.
// Tests that need extra lines in the define block write the whole script themselves.
std::string Story(const std::string& story) {
  // The story starts about half a second into the run.
  return "*define\ngame\n*start\nbg #ff0000,1\n" + story + "end\n";
}

struct Probe {
  int32_t x, y;
  uint32_t colour;
};

// Scaling and colour conversion move the clip's blue by a step or two.
bool Near(uint32_t a, uint32_t b) {
  // Compares the three colour bytes one at a time, lowest first. 0x0300FC against 0x0000FF gives
  // differences of -3, 0 and 3 and passes; red against kBlue fails at once with 0 - 252.
  for (int shift = 0; shift < 24; shift += 8) {
    // Both bytes become int before the subtraction, so that a darker channel gives a negative
    // difference.
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d < -4 || d > 4) return false;
  }
  // The top byte gets no tolerance. It is zero in kBlue and kRed, so a pixel with anything else
  // there fails.
  return (a >> 24) == (b >> 24);
}

// Uses EXPECT, so one run reports each wrong probe. The coordinates are streamed before std::hex
// and stay decimal; only the colours print in hexadecimal.
void ExpectPixels(const Surface& shot, const std::vector<Probe>& probes, const char* name) {
  for (const Probe& p : probes) {
    const uint32_t seen = ColourAt(shot, p.x, p.y);
    EXPECT_TRUE(Near(seen, p.colour))
        << name << " at " << p.x << "," << p.y << ": " << std::hex << seen << " not " << p.colour;
  }
}

// The story goes through Story, so it holds neither the header nor the final "end". The event
// script has to take both screenshots, as the test loads both.
struct PlayCase {
  const char* name;
  const char* story;
  const char* events;  // with screenshots "during" and "after"
  std::vector<Probe> during, after;
};

class MoviePlay : public ::testing::TestWithParam<PlayCase> {};

TEST_P(MoviePlay, ShowsTheFrameOverThePicture) {
  const PlayCase& c = GetParam();
  TestTitle title;
  REQUIRE_CLIPS(title, "blue.mpg");
  title.Script(Story(c.story));
  RunResult r = RunWithShots(title, c.events);
  // Stops here when the run failed, because the screenshots read next may not have been written.
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  ExpectPixels(Screenshot(title, "during"), c.during, "during");
  ExpectPixels(Screenshot(title, "after"), c.after, "after");
}

// Waits add up: the shots fall at 1000 and 2500 ms, about 500 and 2000 ms into the story. The
// "wait 3000" in the stories that use this keeps the run alive until at least 3500 ms, past the
// second shot.
const char kShotsAt1000And2500[] = "wait 1000\nscreenshot during\nwait 1500\nscreenshot after\n";

// Rectangles are probed on both sides of their edges. With pos,100,50,320,240 the movie covers x
// 100 to 419 and y 50 to 289, so 419,289 is blue while 420,289 and 419,290 are red. For stopped
// movies the stop has to fall between the shots: the asynchronous one is shot at 2500 ms, stopped
// at about 3500 and shot again at 4000.
const PlayCase kPlayCases[] = {
    // Scaled to the whole screen; once it has ended the window shows the
    // picture it covered, which the movie never touched.
    {"MpegplayOverTheWholeScreen",
     "mpegplay \"blue.mpg\",0\nwait 3000\n",
     kShotsAt1000And2500,
     {{0, 0, kBlue}, {639, 479, kBlue}},
     {{0, 0, kRed}, {639, 479, kRed}}},
    {"MovieInItsRectangle",
     "movie \"blue.mpg\",pos,100,50,320,240\nwait 3000\n",
     kShotsAt1000And2500,
     {{100, 50, kBlue},
      {419, 289, kBlue},
      {99, 50, kRed},
      {100, 49, kRed},
      {420, 289, kRed},
      {419, 290, kRed}},
     {{100, 50, kRed}}},
    {"PositionIsTheLongName",
     "movie \"blue.mpg\",position,0,0,10,10\nwait 3000\n",
     kShotsAt1000And2500,
     {{9, 9, kBlue}, {10, 9, kRed}},
     {{9, 9, kRed}}},
    {"AviOverTheWholeScreen",
     "avi \"blue.mpg\",0\nwait 3000\n",
     kShotsAt1000And2500,
     {{0, 0, kBlue}, {639, 479, kBlue}},
     {{0, 0, kRed}}},
    // A click ends a movie only with the click flag.
    {"ClickEndsMpegplayWithTheFlag",
     "mpegplay \"blue.mpg\",1\nwait 3000\n",
     "wait 700\nclick\nwait 300\nscreenshot during\nwait 1500\nscreenshot after\n",
     {{0, 0, kRed}},
     {{0, 0, kRed}}},
    {"ClickDoesNothingWithoutTheFlag",
     "mpegplay \"blue.mpg\",0\nwait 3000\n",
     "wait 700\nclick\nwait 300\nscreenshot during\nwait 1500\nscreenshot after\n",
     {{0, 0, kBlue}},
     {{0, 0, kRed}}},
    {"ClickEndsMovieWithClick",
     "movie \"blue.mpg\",click\nwait 3000\n",
     "wait 700\nclick\nwait 300\nscreenshot during\nwait 1500\nscreenshot after\n",
     {{0, 0, kRed}},
     {{0, 0, kRed}}},
    // Looping, the movie starts again at its end until stopped.
    {"LoopingMovieUntilStopped",
     "movie \"blue.mpg\",loop,async\nwait 4000\nmovie stop\nwait 3000\n",
     "wait 4000\nscreenshot during\nwait 1500\nscreenshot after\n",
     {{0, 0, kBlue}},
     {{0, 0, kRed}}},
    // Without loop an asynchronous movie keeps its last frame until stopped.
    {"AsyncMovieStaysUntilStopped",
     "movie \"blue.mpg\",async\nwait 3000\nmovie stop\nwait 3000\n",
     "wait 2500\nscreenshot during\nwait 1500\nscreenshot after\n",
     {{0, 0, kBlue}},
     {{0, 0, kRed}}},
    // A display switch pauses and hides the movie; it shows again afterwards.
    {"DisplaySwitchesKeepTheMovie",
     "movie \"blue.mpg\",loop,async\nwait 4000\n",
     "wait 1500\nmenu 40002\nwait 100\nscreenshot during\nmenu 40003\nwait 100\nscreenshot after\n",
     {{0, 0, kBlue}, {639, 479, kBlue}},
     {{0, 0, kBlue}, {639, 479, kBlue}}},
    {"BlockingLoopEndsWithAClick",
     "movie \"blue.mpg\",loop,click\nwait 3000\n",
     "wait 2500\nscreenshot during\nclick\nwait 500\nscreenshot after\n",
     {{0, 0, kBlue}},
     {{0, 0, kRed}}},
};

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, MoviePlay, ::testing::ValuesIn(kPlayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Looks only at the top left 160 x 120 pixels, where the homer.avi stories place the movie, so the
// result runs from 0 to 19200. The comparison is exact, unlike Near.
int32_t ChangedPixels(const Surface& a, const Surface& b) {
  int32_t changed = 0;
  for (int32_t y = 0; y < 120; ++y) {
    for (int32_t x = 0; x < 160; ++x) changed += ColourAt(a, x, y) != ColourAt(b, x, y);
  }
  return changed;
}

TEST(MovieFrames, FollowTheClock) {
  TestTitle title;
  REQUIRE_CLIPS(title, "homer.avi");
  title.Script(Story("movie \"homer.avi\",pos,0,0,160,120\nwait 2000\n"));
  // The shots fall at 1000, 2000, 3000 and 5000 ms. The movie starts at about 500 and ends at
  // about 3940, so c still shows it and d comes after it, while the story's "wait 2000" is
  // running.
  RunResult r = RunWithShots(title,
                             "wait 1000\nscreenshot a\nwait 1000\nscreenshot b\n"
                             "wait 1000\nscreenshot c\nwait 2000\nscreenshot d\n");
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface a = Screenshot(title, "a"), b = Screenshot(title, "b"), c = Screenshot(title, "c"),
          d = Screenshot(title, "d");
  // Frames a second apart differ; after the end (3.44 s) the picture is back.
  EXPECT_GT(ChangedPixels(a, b), 1000);
  EXPECT_GT(ChangedPixels(b, c), 1000);
  EXPECT_EQ(ColourAt(d, 0, 0), kRed);
  EXPECT_EQ(ColourAt(d, 159, 119), kRed);
  // Column 160 is the first one to the right of the movie and has to stay red while the movie
  // plays.
  EXPECT_EQ(ColourAt(c, 160, 0), kRed);
}

// Past its end (3.44 s after it started) an asynchronous movie keeps its
// last frame; a looping one plays on from the start.
TEST(MovieFrames, AsynchronousMovieFreezesAtItsEndUnlessItLoops) {
  // Both shots come after the first pass, which ends at about 3940 ms. At 5000 ms the looping
  // movie is about 4500 - 3440 = 1060 ms into its second pass, and at 6000 ms about a second
  // further.
  for (const char* options : {",async", ",async,loop"}) {
    TestTitle title;
    REQUIRE_CLIPS(title, "homer.avi");
    title.Script(
        Story(std::string("movie \"homer.avi\",pos,0,0,160,120") + options + "\nwait 8000\n"));
    RunResult r = RunWithShots(title, "wait 5000\nscreenshot a\nwait 1000\nscreenshot b\n");
    ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
    Surface a = Screenshot(title, "a"), b = Screenshot(title, "b");
    // A pixel in the middle of the rectangle shows that the movie is still on screen; without
    // this, two plain red shots would pass as a frozen frame.
    EXPECT_NE(ColourAt(a, 80, 60), kRed) << options;
    if (std::string(options) == ",async") {
      EXPECT_EQ(ChangedPixels(a, b), 0);
    } else {
      EXPECT_GT(ChangedPixels(a, b), 1000);
    }
  }
}

// The same clip on the same clock gives the same pictures.
TEST(MovieFrames, AreTheSameOnEveryRun) {
  TestTitle title;
  REQUIRE_CLIPS(title, "alea.mpg");
  title.Script(Story("mpegplay \"alea.mpg\",0\n"));
  std::vector<uint8_t> first;
  for (int run = 0; run < 2; ++run) {
    RunResult r = RunWithShots(title, "wait 2345\nscreenshot shot\n");
    ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
    Surface shot = Screenshot(title, "shot");
    if (run == 0) {
      // Both runs use the same title folder and the same shot name, so the pixels of the first run
      // are kept in memory for the comparison.
      first = shot.pixels;
      // Shows that the movie is in the picture, as two equal shots of the bare background would
      // prove nothing.
      EXPECT_NE(ColourAt(shot, 320, 240), kRed);
    } else {
      EXPECT_EQ(shot.pixels, first);
    }
  }
}

TEST(MovieEnd, TheStoryGoesOnAfterTheLastFrame) {
  TestTitle title;
  REQUIRE_CLIPS(title, "blue.mpg");
  title.Script(Story("mpegplay2 %1,\"blue.mpg\",0\n=%1\n"));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  // mpegplay2 leaves 1 in its variable after a clip that played, and the text log shows the number
  // as a full-width digit.
  EXPECT_EQ(r.textLog, std::vector<std::string>{"=１"});
}

TEST(MovieEnd, QuittingEndsABlockingMovie) {
  TestTitle title;
  REQUIRE_CLIPS(title, "blue.mpg");
  // A looping movie without async or click holds the story until the quit event. Had the story
  // gone on, "=after" would be in the text log.
  title.Script(Story("movie \"blue.mpg\",loop\n=after\n"));
  RunResult r = title.RunWithEvents("wait 2000\nquit\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_TRUE(r.textLog.empty());
}

TEST(MovieFiles, AnArchivedClipIsCopiedOutAndPlayed) {
  TestTitle title;
  REQUIRE_CLIPS(title, "blue.mpg");
  std::ifstream in(fs::path(title.Folder()) / "blue.mpg", std::ios::binary);
  std::vector<uint8_t> clip((std::istreambuf_iterator<char>(in)), {});
  // With the loose file gone, the archive is the only place in the title folder the clip can come
  // from.
  fs::remove(fs::path(title.Folder()) / "blue.mpg");
  // The entry name has to match the path in the script, folder and backslash included.
  const std::vector<ArchiveWriterEntry> entries = {
      {"movie\\blue.mpg", 0, clip, static_cast<uint32_t>(clip.size())}};
  std::optional<std::vector<uint8_t>> archive = BuildArchiveBytes(entries, 0);
  ASSERT_TRUE(archive);
  title.WriteBytes("arc.tva", std::string(archive->begin(), archive->end()));
  title.Script(
      "*define\ntva\ngame\n*start\nbg #ff0000,1\nmpegplay \"movie\\blue.mpg\",0\n"
      "wait 3000\nend\n");
  RunResult r = RunWithShots(title, "wait 1000\nscreenshot during\n");
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(ColourAt(Screenshot(title, "during"), 0, 0), kBlue);
}

// A file that is there but holds no video that can be decoded.
TEST(MovieFiles, ABrokenClipIsSkippedAtOnce) {
  TestTitle title;
  title.WriteBytes("broken.mpg", std::string(3000, '\x47'));
  // The variable starts at 5, so the 0 at the end was written by mpegplay2. The blocking loop has
  // to be skipped too, or the run would never reach the text line.
  title.Script(
      Story("mov %1,5\nmpegplay2 %1,\"broken.mpg\",0\nmpegplay \"broken.mpg\",0\n"
            "movie \"broken.mpg\",loop\nmovie \"broken.mpg\",async\n=%1\n"));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"=０"});
}

TEST(MovieFiles, MissingClipWithNoloaderrorDoesNothing) {
  TestTitle title;
  // Here the 5 survives: a missing file leaves the mpegplay2 variable alone, whereas a broken one
  // sets it to 0. The script is written in full because noloaderror belongs in the define block.
  title.Script(
      "*define\nnoloaderror\ngame\n*start\nmov %1,5\nmpegplay2 %1,\"none.mpg\",1\n"
      "avi \"none.avi\",1\nmovie \"none.mpg\"\n=%1\nend\n");
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"=５"});
}

struct ErrorCase {
  const char* name;
  const char* story;
  const char* report;  // title, line feed, text
};

class MovieErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(MovieErrors, EndTheRunWithTheReport) {
  const ErrorCase& c = GetParam();
  TestTitle title;
  title.WriteBytes("broken.avi", std::string(3000, '\x01'));
  title.Script("*define\ngame\n*start\n" + std::string(c.story) + "end\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  // The added line feed makes the report match to the end of its last line, so a longer message
  // with the same beginning fails.
  EXPECT_THAT(r.stderrText, ::testing::StartsWith(std::string(c.report) + "\n")) << r.stderrText;
}

// No a.mpg is ever written, yet those cases expect complaints about the arguments and not a load
// error, so the arguments have to be checked before the file is opened. A broken clip ends the run
// under avi, while mpegplay and movie pass over it.
const ErrorCase kErrors[] = {
    {"MissingClip", "mpegplay \"none.mpg\",0\n", "ロードエラー\nファイルnone.mpgを開けません。"},
    {"MissingClipOfMovie", "movie \"none.mpg\",click\n",
     "ロードエラー\nファイルnone.mpgを開けません。"},
    {"BrokenAvi", "avi \"broken.avi\",1\n",
     "AVI Error 1\n動画ファイルbroken.aviを再生できません。"},
    {"Mpegplay2WithoutVariable", "mpegplay2 $1,\"a.mpg\",0\n",
     "構文エラー\nmpegplay2の第一引数は数字変数です。"},
    {"MovieUnknownOption", "movie \"a.mpg\",fast\n",
     "エラー\nmovie命令に与えるパラメータが間違っています。"},
    {"MovieUnknownWord", "movie start\n", "エラー\nmovie命令への指定が間違っています。"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MovieErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
