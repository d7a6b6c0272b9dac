// Click traps and the timer trap firing between statements, the stopwatch
// and the pointer commands, played with event files on the virtual clock.
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"
#include "tests/support/xvfb_display.h"

namespace tarv::testing {
namespace {

// One row of the trap table: the setup lines run once before the waiting loop, the events are
// played against it, and fires tells which of the two endings the run must have.
struct TrapCase {
  const char* name;
  const char* setup;  // sets the trap, before a loop of short waits
  const char* events;
  bool fires;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter,
// so a failure shows the case name instead of a dump of the struct.
void PrintTo(const TrapCase& c, std::ostream* out) {
  *out << c.name;
}

class Traps : public ::testing::TestWithParam<TrapCase> {};

// The script's loop has no exit of its own, so only a jump out of it or the time limit ends the
// run. A jump to *t logs Ｔ and exits with 0; without one the 4000 ms limit stops the program with
// status 3 and an empty log. The label *u logs Ｕ, so a trap that was replaced but still fired
// would fail the comparison.
TEST_P(Traps, FireAsTheirVariantSays) {
  const TrapCase& c = GetParam();
  TestTitle title;
  title.Script(std::string("*define\ngame\n*start\n") + c.setup +
               "*loop\nwait 10\ngoto *loop\n*t\nＴ\nend\n*u\nＵ\nend\n");
  RunResult r = title.RunWithEvents(c.events, {"--limit-ms", "4000"});
  if (c.fires) {
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{"Ｔ"});
  } else {
    EXPECT_EQ(r.exitStatus, 3) << r.stderrText;
    // The streamed message is evaluated only when the expectation fails, that is when the log has
    // an entry, so front() is not called on an empty vector.
    EXPECT_TRUE(r.textLog.empty()) << r.textLog.front();
  }
}

// Cases with two trap lines check what the later command keeps of the earlier one: trap2 after
// lr_trap still answers the right button, trap does not. A timer of 100000 ms lies far beyond the
// 4000 ms limit, so in those rows it only occupies the active kind and cannot fire itself.
const TrapCase kTrapCases[] = {
    {"TrapFiresAtALeftClick", "trap *t\n", "wait 1000\nclick\n", true},
    {"TrapFiresAtSpace", "trap *t\n", "wait 1000\nkey Space\n", true},
    {"TrapIgnoresARightClick", "trap *t\n", "wait 1000\nrclick\n", false},
    {"TrapIgnoresSkipMode", "trap *t\n", "wait 1000\nmenu 40006\n", false},
    {"LrTrapFiresAtARightClick", "lr_trap *t\n", "wait 1000\nrclick\n", true},
    {"RTrapIgnoresALeftClick", "r_trap *t\n", "wait 1000\nclick\n", false},
    {"RTrapFiresAtARightClick", "r_trap *t\n", "wait 1000\nrclick\n", true},
    {"Trap2FiresInSkipMode", "trap2 *t\n", "wait 1000\nmenu 40006\n", true},
    {"Trap2IgnoresARightClick", "trap2 *t\n", "wait 1000\nrclick\n", false},
    {"LrTrap2FiresInSkipMode", "lr_trap2 *t\n", "wait 1000\nmenu 40006\n", true},
    {"LrTrap2FiresAtARightClick", "lr_trap2 *t\n", "wait 1000\nrclick\n", true},
    {"Trap2AfterLrTrapKeepsTheRightButton", "lr_trap *u\ntrap2 *t\n", "wait 1000\nrclick\n", true},
    {"TrapAfterLrTrapDropsTheRightButton", "lr_trap *u\ntrap *t\n", "wait 1000\nrclick\n", false},
    {"TrapOff", "trap *t\ntrap off\n", "wait 1000\nclick\n", false},
    {"AClickBeforeTheTrapIsDiscarded", "wait 500\ntrap *t\n", "wait 100\nclick\n", false},
    {"TimerTrapFiresWhenItsTimeComes", "timertrap *t,1000\n", "", true},
    {"TimerTrapOff", "timertrap *t,1000\ntimertrap off\n", "", false},
    // While the timer trap is the active kind, click traps are not polled.
    {"TimerTrapKeepsClickTrapsUnpolled", "trap *u\ntimertrap *t,100000\n", "wait 1000\nclick\n",
     false},
    {"TimerTrapOffKeepsClickTrapsUnpolled", "trap *u\ntimertrap *t,100000\ntimertrap off\n",
     "wait 1000\nclick\n", false},
    {"ATrapAfterTheTimerTrapIsPolled", "timertrap *u,100000\ntrap *t\n", "wait 1000\nclick\n",
     true},
};

// The generator turns the name field into part of the test name, so names must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Traps, ::testing::ValuesIn(kTrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A trap fires at the statement after the wait the click came in.
TEST(Trap, FiresAfterTheWaitNotDuringIt) {
  TestTitle title;
  // The trap's target prints the clock, which tells when the jump happened. Had the click cut the
  // wait short, the number would be well below 500 + 5 + 2000 = 2505; had the trap not fired, Ａ
  // would be printed instead.
  title.Script("*define\ngame\n*start\ntrap *t\nwait 2000\nＡ\nend\n*t\ngettimer %0\n%0\nend\n");
  RunResult r = title.RunWithEvents("wait 700\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_EQ(r.textLog.size(), 1u);
  EXPECT_NE(r.textLog[0], "Ａ");
  EXPECT_EQ(r.textLog[0], "２５０５");  // the 500 ms start-up pause, 5 ms, the whole wait
}

// stop records a firing; resume then jumps.
TEST(Trap, StopAndResume) {
  for (bool clicked : {true, false}) {
    for (const char* kind : {"trap", "timertrap"}) {
      TestTitle title;
      bool timer = std::string(kind) == "timertrap";
      title.Script(std::string("*define\ngame\n*start\n") +
                   (timer ? "timertrap *t,300\n" : "trap *t\n") + kind + " stop\nwait 1000\nＡ\n" +
                   kind + " resume\nＢ\nend\n*t\nＴ\nend\n");
      RunResult r = title.RunWithEvents(clicked ? "wait 900\nclick\n" : "");
      EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
      // Ａ comes first in all four runs, which shows that stop holds the jump back until resume.
      // The 300 ms timer runs out during the 1000 ms wait with or without a click, so timertrap
      // expects Ｔ both times; trap without a click has nothing recorded and goes on to Ｂ.
      std::vector<std::string> expected = clicked || timer ? std::vector<std::string>{"Ａ", "Ｔ"}
                                                           : std::vector<std::string>{"Ａ", "Ｂ"};
      EXPECT_EQ(r.textLog, expected) << kind << clicked;
    }
  }
}

TEST(Trap, WordsOtherThanTheThreeAreErrors) {
  // Each line has one wrong argument, and the run must exit with 1 and name it on stderr. The
  // message does not always carry the command's own name: lr_trap reports as trap and
  // lr_trap_value as getclick, so match the text as it is listed here.
  const std::pair<const char*, const char*> cases[] = {
      {"trap on", "trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。"},
      {"lr_trap 5", "trap命令のパラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。"},
      {"timertrap go",
       "timertrap命令の第一パラメータは、offもしくは*ラベル名もしくはstopもしくはresumeです。"},
      {"lr_trap_value 3", "getclick命令の引数は数字変数です"},
      {"gettimer 3", "gettimerの引数は数字変数です。"},
      {"getmousepos %1,2", "getmouseposの第ニ引数は数字変数です。"},
      {"clickpos 1,%2", "clickposの第一引数は数字変数です。"},
      {"getjoypad %1,%2,3,%4,%5,%6,%7,%8,%9,%10", "getjoypadの第三引数は数字変数です。"},
      {"getjoypad %1,%2,%3,%4,%5,%6,%7,%8,%9,10", "getjoypadの第十引数は数字変数です。"},
  };
  for (const auto& [line, message] : cases) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\n") + line + "\nend\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1) << line;
    EXPECT_NE(r.stderrText.find(message), std::string::npos) << line << r.stderrText;
  }
}

// lr_trap_value: the next release gives 1 (left) or -1 (right), once.
TEST(Trap, LrTrapValueTellsTheButton) {
  const std::pair<const char*, const char*> cases[] = {
      {"idle\nclick\n", "１"},
      {"idle\nrclick\n", "－１"},
  };
  for (const auto& [events, printed] : cases) {
    TestTitle title;
    title.Script("*define\ngame\n*start\nlr_trap_value %5\nlrclick\n%5\nend\n");
    RunResult r = title.RunWithEvents(events);
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{printed}) << events;
  }
  TestTitle title;
  // The starting 9 makes a write visible. The printed 0 shows that the variable was cleared on the
  // way and that, after off, the click no longer stores 1 in it.
  title.Script(
      "*define\ngame\n*start\nmov %5,9\nlr_trap_value %5\nlr_trap_value off\nlrclick\n%5\nend\n");
  RunResult r = title.RunWithEvents("idle\nclick\n");
  EXPECT_EQ(r.textLog, std::vector<std::string>{"０"});
}

struct ClockCase {
  const char* script;
  const char* events;
  const char* printed;
};

TEST(Timer, StopwatchAndPointerQueries) {
  // Numbers are logged in full-width digits, so the expected strings use them too. Without
  // resettimer the reading includes the start-up time: 500 + 5 + 300 = 805. The waittimer 500 row
  // accepts 500 to 509 and prints a flag, so it does not depend on the exact length of the sleep.
  const ClockCase cases[] = {
      {"resettimer\nwait 300\ngettimer %0\n%0\n", "", "３００"},
      // Without resettimer the stopwatch gives the clock itself.
      {"wait 300\ngettimer %0\n%0\n", "", "８０５"},
      {"resettimer\nwaittimer 500\ngettimer %0\nif %0>=500 if %0<510 mov %1,1\n%1\n", "", "１"},
      {"resettimer\nwait 800\nwaittimer 500\ngettimer %0\n%0\n", "",
       "８０２"},  // a pause of 2 ms first

      {"wait 100\ngetmousepos %0,%1\n%0:%1\n", "move 12 34\n", "１２:３４"},
      {"movemousecursor 50,60\ngetmousepos %0,%1\n%0:%1\n", "", "５０:６０"},
      // clickpos: the position of the release that ended its wait.
      {"clickpos %0,%1\n%0:%1\n", "idle\nclick 33 44\n", "３３:４４"},
      {"clickpos %0,%1\n%0:%1\n", "idle\nclick 10 10 down\nclick 33 44 up\n", "３３:４４"},
      {"clickpos %0,%1\n%0:%1\n", "idle\nrclick 5 5\nkey Space\n", "５:５"},
      {"getjoypad %1,%2,%3,%4,%5,%6,%7,%8,%9,%10\n%1%10\n", "", "００"},
  };
  for (const ClockCase& c : cases) {
    TestTitle title;
    // Both variables start at 7, so a command that leaves them alone is noticed: getjoypad must
    // turn its first and last into 0, and the waittimer row would print 7 if its range check
    // failed.
    title.Script(std::string("*define\ngame\n*start\nmov %1,7:mov %10,7\n") + c.script + "end\n");
    // An empty events string means the case needs no input, and the title then runs without an
    // event file.
    RunResult r = c.events[0] ? title.RunWithEvents(c.events) : title.Run();
    EXPECT_EQ(r.exitStatus, 0) << c.script << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{c.printed}) << c.script;
  }
}

// Waittimer sleeps: the clock moves and a scripted click ends nothing early.
TEST(Timer, WaittimerIsNotShortenedByClicks) {
  TestTitle title;
  // The flag in %1 is set only when the stopwatch has reached 3000, so a wait ended by the click
  // or the Return key at about 1000 ms would not print 1. The limit of 10000 ms leaves room for
  // the full wait.
  title.Script(
      "*define\ngame\n*start\nresettimer\nwaittimer 3000\ngettimer %0\n"
      "if %0>=3000 mov %1,1\n%1\nend\n");
  RunResult r = title.RunWithEvents("wait 1000\nclick\nkey Return\n", {"--limit-ms", "10000"});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"１"});
}

// In a real window the pointer goes where movemousecursor puts it, and the
// pointer move that follows reaches a button wait.
TEST(PointerInAWindow, MovemousecursorMovesThePointer) {
  if (!ProgramOnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
  XvfbDisplay display;
  if (display.Name().empty()) GTEST_SKIP() << "Xvfb did not start";
  TestTitle title;
  RunInWindowOn(title, display);
  // Button 5 starts at 40,50 and is 20 by 20, so the point 50,60 lies inside it. With getmouseover
  // set, btnwait returns 5 from the pointer's move alone; the events contain no click, and the
  // quit after 5000 ms keeps a wait that never returns from hanging the test.
  title.Script(
      "*define\ngame\n*start\nmovemousecursor 50,60\ngetmousepos %0,%1\nbtndef \"\"\n"
      "btn 5,40,50,20,20,0,0\ngetmouseover 5,5\nbtnwait %2\n%0:%1:%2\nend\n");
  RunResult r = title.RunWithEvents("wait 5000\nquit\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"５０:６０:５"});
}

}  // namespace
}  // namespace tarv::testing
