// Story-text buttons in the button waits: where they are hit (strictly
// inside, on both lines when wrapped), that they win over defined buttons,
// and the text-button commands.
#include <gtest/gtest.h>

#include "tests/text/button_test_support.h"

namespace tarv::testing {
namespace {

struct HitCase {
  const char* setup;
  const char* text;  // the page's text line
  const char* events;
  const char* printed;
};

// With the default window (origin 21,16, advance 26 x 28, 23 columns)
// "Ａ<ボタン>" puts button 1 at x 47 (left) .. 124 (right), y 16 .. 44.
TEST(TextButton, IsHitStrictlyInside) {
  const HitCase cases[] = {
      {"", "Ａ<ボタン>", "idle\nclick 48 17\n", "１"},
      {"", "Ａ<ボタン>", "idle\nclick 123 43\n", "１"},
      {"", "Ａ<ボタン>", "idle\nclick 47 30\n", "０"},
      {"", "Ａ<ボタン>", "idle\nclick 124 30\n", "０"},
      {"", "Ａ<ボタン>", "idle\nclick 60 16\n", "０"},
      {"", "Ａ<ボタン>", "idle\nclick 60 44\n", "０"},
      {"", "Ａ<5ボタン>", "idle\nclick 60 30\n", "５"},
      {"textbtnoff\n", "Ａ<ボタン>", "idle\nclick 60 30\n", "０"},
      // A text button wins over a defined button; outside it the button counts.
      {"btn 9,0,0,640,480,0,0\n", "Ａ<ボタン>", "idle\nclick 60 30\n", "１"},
      {"btn 9,0,0,640,480,0,0\n", "Ａ<ボタン>", "idle\nclick 200 200\n", "９"},
      // 21 characters, then a button that wraps after two: its first line
      // runs from x 567 to the window's edge at 619, its second from the
      // origin to x 46.
      {"", "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡ<ボタン>", "idle\nclick 600 30\n", "１"},
      {"", "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡ<ボタン>", "idle\nclick 618 30\n", "１"},
      {"", "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡ<ボタン>", "idle\nclick 619 30\n", "０"},
      {"", "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡ<ボタン>", "idle\nclick 30 60\n", "１"},
      {"", "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡ<ボタン>", "idle\nclick 46 60\n", "０"},
      {"", "ＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡＡ<ボタン>", "idle\nclick 30 44\n", "０"},
  };
  for (const HitCase& c : cases) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\nbtndef \"\"\n") + c.setup + c.text +
                 "\ntextbtnwait %0\n%0\nend\n");
    RunResult r = title.RunWithEvents(c.events);
    EXPECT_EQ(r.exitStatus, 0) << c.text << c.events << r.stderrText;
    ASSERT_EQ(r.textLog.size(), 2u) << c.text << c.events;
    EXPECT_EQ(r.textLog[1], c.printed) << c.setup << c.text << c.events;
  }
}

// textbtnwait ends with 0 in skip mode and at the skip key; btnwait does not.
TEST(TextButton, SkipEndsTheTextWait) {
  const std::pair<const char*, const char*> cases[] = {
      {"idle\nmenu 40006\n", "０"},
      {"idle\nkey Ctrl down\n", "０"},
  };
  for (const auto& [events, printed] : cases) {
    TestTitle title;
    title.Script("*define\ngame\n*start\nbtndef \"\"\ntextbtnwait %0\n%0\nend\n");
    RunResult r = title.RunWithEvents(events);
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{printed}) << events;
  }
}

TEST(TextButton, AutoModeEndsTheTextWait) {
  TestTitle title;
  title.Script(
      "*define\ngame\n*start\nbtndef \"\"\nautomode_time 700\nresettimer\ntextbtnwait %0\n"
      "gettimer %1\nif %1>=700 if %1<1000 mov %2,1\n%0:%2\nend\n");
  RunResult r = title.RunWithEvents("menu 40019\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"０:１"});
}

TEST(TextButton, CommandsOfTheTextButtons) {
  const std::pair<const char*, const char*> cases[] = {
      {"gettextbtnstr $0,2\n$0\n", "あいう"},
      {"gettextbtnstr $0,3\nＸ$0\n", "Ｘ"},
      {"tbtnwait %0\ntextbtnwait %0\n%0\n", "０"},  // the page's buttons are forgotten
  };
  for (const auto& [lines, printed] : cases) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\nbtndef \"\"\nＡ<ボタン><あいう>\n") + lines +
                 "end\n");
    RunResult r = title.RunWithEvents("idle\nclick 60 30\n");
    EXPECT_EQ(r.exitStatus, 0) << lines << r.stderrText;
    ASSERT_EQ(r.textLog.size(), 2u) << lines;
    EXPECT_EQ(r.textLog[1], printed) << lines;
  }
}

// textexbtn: hovering the text button runs its action string.
TEST(TextButton, TextexbtnGivesTheButtonAnAction) {
  TestTitle title;
  WriteBmpPicture(title, "blue.bmp", 20, 20, [](int32_t, int32_t) { return 0x0000FFu; });
  title.Script(
      "*define\ngame\n*start\nbtndef \"\"\nlsph 3,\":c;blue.bmp\",300,300\n"
      "Ａ<ボタン>\ntextexbtn 1,\"P3\"\ngetmouseover 1,1\ntextbtnwait %0\ngetspmode "
      "%1,3\n%0%1\nend\n");
  RunResult r = title.RunWithEvents("idle\nmove 60 30\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_EQ(r.textLog.size(), 2u);
  EXPECT_EQ(r.textLog[1], "１１");
}

// A zero advance (setwindow's pitch can make it so) leaves a button's right
// edge left of its left one, as if it wrapped; it is drawn unsplit.
TEST(TextButton, AZeroAdvanceDrawsTheButtonWhole) {
  TestTitle title;
  title.Script(
      "*define\nsetwindow 21,16,23,16,26,26,-26,2,0,1,1,#999999,0,0,639,479\ngame\n*start\n"
      "btndef \"\"\n<ボタン>\ntextbtnwait %0\n%0\nend\n");
  RunResult r = title.RunWithEvents("idle\nmove 30 30\nrclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_EQ(r.textLog.size(), 2u);
  EXPECT_EQ(r.textLog[1], "－１");
}

}  // namespace
}  // namespace tarv::testing
