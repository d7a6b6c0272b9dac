// How a run ends: exit status, standard error and the text log, for each
// way out; screenshots of a title that draws nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/shell/png_reader.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Runs small titles to their end and checks the exit status with standard error and the text log.
// The status is 0 for a finished story, a closed window or used-up events, 1 for a script error, 2
// when the run cannot start, and 3 when the time limit or the stall check stops it. Later tests
// cover screenshots and relative option paths. Tests that take screenshots create the folder
// before the run, because a missing one is itself an error with status 2.
constexpr const char* kStory = "*define\ngame\n*start\n";

TEST(RunEnd, ZeroAfterEnd) {
  TestTitle title;
  // Ｂ stands after end, so its absence from the log shows that nothing runs past it.
  title.Script(std::string(kStory) + "Ａ\nwait 10\nend\nＢ\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0);
  EXPECT_EQ(r.stderrText, "");
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

TEST(RunEnd, ZeroAfterClosingTheWindow) {
  TestTitle title;
  // The loop never ends by itself; only the quit event at 2000 ms can finish this run.
  title.Script(std::string(kStory) + "Ａ\n*loop\nwait 10\ngoto *loop\n");
  RunResult r = title.RunWithEvents("wait 2000\nquit\n");
  EXPECT_EQ(r.exitStatus, 0);
  // The close confirmation, printed and answered with yes.
  EXPECT_EQ(r.stderrText, "終了確認\n終了しますか？\n");
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

TEST(RunEnd, ZeroWhenTheEventsAreUsedUpAtAnInputWait) {
  TestTitle title;
  title.Script(std::string(kStory) + "Ａ\nclick\nＢ\nwait 5000\nclick\nＣ\nend\n");
  // The screenshot after the click is an event too: the second click wait
  // sees the events used up only after it was taken.
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  // The screenshot comes 3000 ms after the click, inside the story's wait of 5000. Ｃ is missing
  // from the log because the run ends at the second click wait.
  RunResult r = title.RunWithEvents("idle\nclick\nwait 3000\nscreenshot late\n",
                                    {"--screenshot-dir", shots.string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.stderrText, "");
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"Ａ", "Ｂ"}));
  EXPECT_TRUE(fs::exists(shots / "late.png"));
}

TEST(RunEnd, OneAfterAScriptErrorWithTheMessageOnStandardError) {
  TestTitle title;
  title.Script(std::string(kStory) + "Ａ\nwait 10\nnosuch\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText,
            "構文エラー\n不正な命令\"nosuch\"です。\n\n0.txt line:6\n\n|Ａ\n|wait 10\n>nosuch\n");
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

TEST(RunEnd, TwoForBadOptionsAndMissingFolders) {
  TestTitle title;
  title.Script(std::string(kStory) + "end\n");
  // In order: an unknown option, a missing value, a negative one, 2^32 (one more than 32 bits
  // hold), and a folder and an event file that do not exist.
  const std::vector<std::vector<std::string>> bad_options = {
      {"--frobnicate"},
      {"--limit-ms"},
      {"--limit-ms", "-1"},
      {"--limit-ms", "4294967296"},
      {"--screenshot-dir", title.Folder() + "/no-such-folder"},
      {"--events", title.Folder() + "/no-such-events"},
  };
  for (const std::vector<std::string>& options : bad_options) {
    RunResult r = title.Run(options);
    EXPECT_EQ(r.exitStatus, 2) << options[0];
    EXPECT_NE(r.stderrText, "") << options[0];
  }
  TestTitle missing;
  missing.SetTitleArgument(missing.Folder() + "/no-such-title");
  RunResult r = missing.Run();
  EXPECT_EQ(r.exitStatus, 2);
  EXPECT_NE(r.stderrText.find("no-such-title"), std::string::npos) << r.stderrText;
}

TEST(RunEnd, TwoWithoutADisplay) {
  TestTitle title;
  title.Script(std::string(kStory) + "end\n");
  title.UseWindowBackend();
  title.SetEnvironment("DISPLAY=");
  title.SetEnvironment("WAYLAND_DISPLAY=");
  title.SetEnvironment("SDL_VIDEODRIVER=");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 2);
  // The message has to name the option that lets a title run without a display.
  EXPECT_NE(r.stderrText.find("--headless"), std::string::npos) << r.stderrText;
}

TEST(RunEnd, ThreeAtTheLimitWithTheTextLogFlushed) {
  TestTitle title;
  // After the start-up pause of 500 ms the first wait ends at about 900, so Ｂ is still shown. The
  // second would end after 1300, past the limit of 1000.
  title.Script(std::string(kStory) + "Ａ\nwait 400\nＢ\nwait 400\nＣ\nend\n");
  RunResult r = title.Run({"--limit-ms", "1000"});
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_EQ(r.stderrText, "tarv: the run reached --limit-ms 1000\n");
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"Ａ", "Ｂ"}));
}

TEST(RunEnd, ThreeWhenTheClockStandsStill) {
  TestTitle title;
  // The loop has no wait, so the virtual clock stops moving and a limit on that clock would never
  // be reached. The stall check has to end the run.
  title.Script(std::string(kStory) + "textspeed 0\nＡ\n*forever\ngoto *forever\n");
  title.SetEnvironment("TARV_STALL_MS=1000");  // instead of 10 s
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_NE(r.stderrText.find("stood still at 505 ms"), std::string::npos) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

TEST(Screenshots, ATitleThatDrawsNothingGivesABlackPictureOfTheScreenSize) {
  for (const char* header : {"", ";mode800\n", ";mode320\n"}) {
    TestTitle title;
    // The mode line has to come before *define, so it is put in front of kStory.
    title.Script(std::string(header) + kStory + "click\nend\n");
    fs::path shots = fs::path(title.Folder()) / "shots";
    fs::create_directory(shots);
    RunResult r =
        title.RunWithEvents("idle\nscreenshot page\nclick\n", {"--screenshot-dir", shots.string()});
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    RgbPicture picture;
    ASSERT_TRUE(ReadPng((shots / "page.png").string(), picture)) << header;
    // Index 5 is the first digit after ";mode": '8' gives 800 and '3' gives 320. The empty header
    // is tested first because it has no such character.
    int expected_width = *header == 0 ? 640 : header[5] == '8' ? 800 : 320;
    EXPECT_EQ(picture.width, expected_width);
    // The screens are 4:3: 640x480, 800x600 and 320x240.
    EXPECT_EQ(picture.height, expected_width * 3 / 4);
    EXPECT_TRUE(
        std::all_of(picture.rgb.begin(), picture.rgb.end(), [](uint8_t b) { return b == 0; }));
    int depth = 0, type = 0;
    // ReadPng converts to RGB whatever the file holds, so the stored format has to be read from
    // the header.
    ASSERT_TRUE(ReadPngFormat((shots / "page.png").string(), depth, type));
    EXPECT_EQ(depth, 8);
    EXPECT_EQ(type, PNG_COLOR_TYPE_RGB);
  }
}

TEST(Screenshots, AreTakenInTheMiddleOfASleepBeforeTheLimitEndsTheRun) {
  // The start-up pause is one sleep of 500 ms; the limit falls inside it.
  TestTitle title;
  title.Script(std::string(kStory) + "end\n");
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  // The screenshots are due at 250 and 350 with the limit at 300 between them, all inside the 500
  // ms sleep. The sleep must therefore handle events in time order and stop at the limit.
  RunResult r = title.RunWithEvents("wait 250\nscreenshot early\nwait 100\nscreenshot late\n",
                                    {"--screenshot-dir", shots.string(), "--limit-ms", "300"});
  EXPECT_EQ(r.exitStatus, 3);
  EXPECT_TRUE(fs::exists(shots / "early.png"));
  EXPECT_FALSE(fs::exists(shots / "late.png"));
}

TEST(Options, RelativePathsAreResolvedBeforeEnteringTheTitleFolder) {
  TestTitle title;
  title.Script(std::string(kStory) + "click\nend\n");
  fs::path shots = fs::path(title.Folder()) / "shots";
  fs::create_directory(shots);
  title.WriteBytes("events.txt", "idle\nscreenshot relative\nclick\n");
  fs::path cwd = fs::current_path();
  // Both paths are relative to the test's working directory and would point elsewhere from inside
  // the title folder. The picture can only appear if the event file was found and the screenshot
  // folder was resolved too.
  RunResult r =
      title.Run({"--events", fs::relative(fs::path(title.Folder()) / "events.txt", cwd).string(),
                 "--screenshot-dir", fs::relative(shots, cwd).string()});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_TRUE(fs::exists(shots / "relative.png"));
}

}  // namespace
}  // namespace tarv::testing
