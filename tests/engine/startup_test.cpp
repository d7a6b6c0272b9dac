// Start-up and shut-down of the engine process.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Runs the engine as its own process and checks what is left after a normal end, a script error
// and bad options. The first test points TMPDIR at a new, empty folder, so anything found there
// afterwards came from the run.
TEST(Startup, TemporaryFolderIsPrivateAndRemovedAtExit) {
  for (const char* ending : {"end\n", "nosuchcommand\n"}) {
    TestTitle title;
    std::filesystem::path tmp = std::filesystem::path(title.Folder()) / "tmp";
    std::filesystem::create_directory(tmp);
    title.SetEnvironment("TMPDIR=" + tmp.string());
    title.Script(std::string("*define\ngame\n*start\n") + ending);
    RunResult r = title.Run();
    EXPECT_NE(r.exitStatus, -1);
    EXPECT_TRUE(std::filesystem::is_empty(tmp)) << ending;
  }
}

TEST(Startup, TextLogIsFlushedOnEveryExit) {
  struct Case {
    const char* ending;
    int status;
  };
  for (Case c : {Case{"end\n", 0}, Case{"nosuchcommand\n", 1}}) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\n一行目\n二行目\n") + c.ending);
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, c.status);
    EXPECT_EQ(r.textLog, (std::vector<std::string>{"一行目", "二行目"}));
  }
}

TEST(Startup, BadOptionsExitWithTwo) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nend\n");
  // The script alone would end with status 0, so each 2 below comes from the options.
  EXPECT_EQ(title.Run({"--no-such-option"}).exitStatus, 2);
  EXPECT_EQ(title.Run({"--limit-ms", "soon"}).exitStatus, 2);
  EXPECT_EQ(title.Run({"--screenshot-dir", "/nonexistent/shots"}).exitStatus, 2);
}

}  // namespace
}  // namespace tarv::testing
