// One running copy per title folder: a second window run of the same title
// says so and exits with 0 while the first goes on.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/title_runner.h"
#include "tests/support/xvfb_display.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

TEST(SingleInstance, ASecondCopyOfTheSameTitleIsRefused) {
  if (!ProgramOnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  XvfbDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "Xvfb did not start";

  TestTitle first;
  // The first copy runs until the test lets it end by making release.txt.
  first.Script(
      "*define\ngame\n*start\n一つ目\nfilecreate \"running.txt\"\n*loop\nwait 20\n"
      "fileexist %0,\"release.txt\"\nif %0 == 1 end\ngoto *loop\n");
  RunInWindowOn(first, display);
  // The second copy runs from its own folder but names the first's title.
  TestTitle second;
  RunInWindowOn(second, display);
  second.SetTitleArgument(first.Folder());

  RunResult first_result;
  // (The quit is only a way out should the test fail before the release.)
  std::thread runner([&] { first_result = first.RunWithEvents("wait 600000\nquit\n"); });
  // The first copy holds the lock once its script has made this file.
  fs::path running = fs::path(first.Folder()) / "running.txt";
  bool started = false;
  for (int i = 0; i < 6000 && !(started = fs::exists(running)); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Were it not refused, the second copy would quit after a second.
  RunResult refused;
  if (started) refused = second.RunWithEvents("wait 1000\nquit\n");
  std::ofstream(fs::path(first.Folder()) / "release.txt") << "x";
  runner.join();
  ASSERT_TRUE(started);

  EXPECT_EQ(refused.exitStatus, 0);
  EXPECT_NE(refused.stderrText.find("起動エラー\n同時に二つ実行しないでください"),
            std::string::npos)
      << refused.stderrText;
  EXPECT_TRUE(refused.textLog.empty());
  EXPECT_EQ(first_result.exitStatus, 0) << first_result.stderrText;
  EXPECT_EQ(first_result.textLog, std::vector<std::string>{"一つ目"});
}

}  // namespace
}  // namespace tarv::testing
