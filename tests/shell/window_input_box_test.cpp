// Typing into an input box in a real window (Xvfb), keys sent by xdotool:
// the text reaches the box through the window's text input, and "n" and "d"
// typed there neither skip nor open the debug window.
#include <fstream>
#include <iterator>

#include "tests/shell/window_xvfb.h"

namespace tarv::testing {
namespace {

TEST_F(WindowBackend, TypingFillsAnInputBox) {
  if (!ProgramOnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TestTitle title;
  title.Script(
      "*define\ncaption \"tarvinputbox\"\ndebuglog 1\ngame\n*start\n"
      "inputstr $1,\"名前\",10,0\nisskip %1\n「$1」%1\nend\n");
  InWindow(title);
  // "type" takes every word after it as text: the keys follow in a second run.
  DisplayProgram keys(
      display_->Name(),
      {"sh", "-c",
       "xdotool search --sync --onlyvisible --name tarvinputbox sleep 1 windowfocus --sync %1 "
       "mousemove --window %1 320 300 sleep 0.3 type --delay 60 'and Dx' && "
       "xdotool key BackSpace sleep 0.2 key Return"});
  ASSERT_TRUE(keys.Started());
  // Without the typing the run ends at the quit event.
  RunResult r = title.RunWithEvents("wait 15000\nquit\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"「and D」０"}) << r.stderrText;
  EXPECT_FALSE(std::ifstream(title.Folder() + "/debuglog.txt").good());
}

// Outside fields text input is off: Space, "d" and "n" come from key events.
TEST_F(WindowBackend, GameKeysWorkOutsideFields) {
  if (!ProgramOnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  TestTitle title;
  title.Script(
      "*define\ncaption \"tarvgamekeys\"\ndebuglog 1\ngame\n*start\nclick\nclick\n"
      "isskip %1\n「%1」\nend\n");
  InWindow(title);
  DisplayProgram keys(display_->Name(), {"xdotool",     "search",       "--sync", "--onlyvisible",
                                         "--name",      "tarvgamekeys", "sleep",  "1",
                                         "windowfocus", "--sync",       "%1",     "mousemove",
                                         "--window",    "%1",           "320",    "300",
                                         "sleep",       "0.3",          "key",    "space",
                                         "sleep",       "0.5",          "key",    "d",
                                         "sleep",       "0.5",          "key",    "n"});
  ASSERT_TRUE(keys.Started());
  RunResult r = title.RunWithEvents("wait 15000\nquit\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  // Space ended the first wait, "n" the second one in skip mode.
  EXPECT_EQ(r.textLog, std::vector<std::string>{"「１」"}) << r.stderrText;
  std::ifstream log(title.Folder() + "/debuglog.txt");
  std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("isskip"), std::string::npos);
}

}  // namespace
}  // namespace tarv::testing
