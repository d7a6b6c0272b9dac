// The custom selection end to end: csel hands its choices to *customsel,
// which shows them as buttons, waits with selectbtnwait and goes on with
// cselgoto; and the queries and checks around it.
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Two choices shown (the empty one is left out); with the default window
// (advance 26 x 28) "いいえ" is 78 pixels wide: button 2 covers x 100..177,
// y 140..167.
constexpr const char* kCustomSelection =
    "*define\ngame\n*start\ncsel \"はい\",*yes,\"\",*skip,\n"
    "     \"いいえ\",*no\n"
    "*customsel\ngetcselnum %0\ngetcselstr $0,1\ngetcselstr $1,5\n%0$0$1\n"
    "cselbtn 0,1,100,100\ncselbtn 1,2,100,140\nselectbtnwait %1\n%1\nsub %1,1\ncselgoto %1\n"
    "*yes\nＹ\nend\n*no\nＮ\nend\n*skip\nＳ\nend\n";

TEST(CustomSelection, ChoosesThroughButtons) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"idle\nclick 177 167\n", {"２いいえ", "２", "Ｎ"}},
      {"idle\nclick 100 100\n", {"２いいえ", "１", "Ｙ"}},
  };
  for (const auto& [events, log] : cases) {
    TestTitle title;
    title.Script(kCustomSelection);
    RunResult r = title.RunWithEvents(events);
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, log) << events;
  }
}

// Just outside the button the click chooses nothing, and cselgoto of -1
// is an error.
TEST(CustomSelection, AChoiceOutsideTheListIsAnError) {
  TestTitle title;
  title.Script(kCustomSelection);
  RunResult r = title.RunWithEvents("idle\nclick 178 167\n");
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("存在しない選択肢-1"), std::string::npos) << r.stderrText;
}

TEST(CustomSelection, ChoiceNumbersAreChecked) {
  for (const char* line : {"cselbtn 2,1,0,0", "cselbtn -1,1,0,0", "cselgoto 2"}) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\ncsel \"あ\",*a,\"い\",*a\n*customsel\n") +
                 line + "\nend\n*a\nend\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1) << line;
    EXPECT_NE(r.stderrText.find("存在しない選択肢"), std::string::npos) << line << r.stderrText;
  }
}

TEST(CustomSelection, HoldsFiftyChoices) {
  for (int count : {50, 51}) {
    std::string list;
    for (int i = 0; i < count; ++i) list += std::string(i ? "," : "") + "\"あ\",*a";
    TestTitle title;
    title.Script("*define\ngame\n*start\ncsel " + list +
                 "\n*customsel\ngetcselnum %0\n%0\nend\n*a\nend\n");
    RunResult r = title.Run();
    if (count == 50) {
      EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
      EXPECT_EQ(r.textLog, std::vector<std::string>{"５０"});
    } else {
      EXPECT_EQ(r.exitStatus, 1);
      EXPECT_NE(r.stderrText.find("選択肢は50個までです。"), std::string::npos) << r.stderrText;
    }
  }
}

// nextcsel looks at the first statement where the routine returns to.
TEST(CustomSelection, NextcselLooksAtTheReturnPosition) {
  const std::pair<const char*, const char*> cases[] = {
      {"gosub *s\ncsel \"あ\",*a\n", "１"},
      {"gosub *s\n  ; a comment\n\n\tCSEL \"あ\",*a\n", "１"},
      {"gosub *s\ncselgoto 0\n", "０"},
      {"gosub *s\nＸ\n", "０"},
      {"nextcsel %0\n%0\nend\n", "０"},                       // nothing on the stack
      {"for %2=1 to 1\nnextcsel %0\n%0\nnext\nend\n", "０"},  // a loop frame on top
  };
  for (const auto& [lines, printed] : cases) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\n") + lines +
                 "end\n*s\nnextcsel %0\n%0\nend\n*a\nend\n*customsel\nend\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 0) << lines << r.stderrText;
    ASSERT_FALSE(r.textLog.empty()) << lines;
    EXPECT_EQ(r.textLog.front(), printed) << lines;
  }
}

// A plain button wait ended with the selection's buttons defined clears
// the page (and commits it); selectbtnwait leaves it.
TEST(CustomSelection, APlainWaitClearsThePage) {
  const std::pair<const char*, const char*> cases[] = {
      {"btnwait2", "１:１６"},  // the cursor is back on the first line (y 16)
      {"selectbtnwait", "１:４４"},
  };
  for (const auto& [wait, printed] : cases) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\nあいう\ncsel \"はい\",*a\n*customsel\n") +
                 "cselbtn 0,1,100,100\n" + wait + " %0\ngetcursorpos %1,%2\n%0:%2\nend\n*a\nend\n");
    RunResult r = title.RunWithEvents("idle\nclick 110 110\n");
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    ASSERT_EQ(r.textLog.size(), 2u) << wait;
    EXPECT_EQ(r.textLog[1], printed) << wait;
  }
}

TEST(CustomSelection, VariablesAreChecked) {
  const std::pair<const char*, const char*> cases[] = {
      {"getcselnum $1", "getcselnumの第一引数は数字変数です。"},
      {"getcselstr %1,0", "getcselstrの第一引数は文字変数です。"},
      {"nextcsel 1", "nextcsel命令の第一パラメータは数字変数です。"},
  };
  for (const auto& [line, message] : cases) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\n") + line + "\nend\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1) << line;
    EXPECT_NE(r.stderrText.find(message), std::string::npos) << line << r.stderrText;
  }
}

}  // namespace
}  // namespace tarv::testing
