// Jumps, calls, loops, conditions and user commands, run as real scripts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Runs whole scripts that should succeed and compares the lines of text they show. Each table row
// is one test: the script goes into a fresh title, the program runs to its end command, and the
// text log must equal the expected list. Scripts make their results visible by printing variables,
// which appear as full-width digits. The last test stands apart, because it expects an error after
// a reset.
struct FlowCase {
  const char* name;
  const char* script;  // the whole script
  std::vector<std::string> expected_log;
};

// Names the case in test output.
void PrintTo(const FlowCase& c, std::ostream* os) {
  *os << c.name;
}

// Holds no state, so a case cannot depend on variables left by another one.
class ControlFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(ControlFlow, ShowsTheExpectedText) {
  TestTitle title;
  title.Script(GetParam().script);
  RunResult r = title.Run();
  // This check does not stop the test, so after a failed run the log comparison still reports how
  // far the script got.
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  // Order and count matter as well as content: a line shown twice, or a skipped branch that did
  // run, fails the case.
  EXPECT_EQ(r.textLog, GetParam().expected_log);
}

// Closes the definition section with game, so cases that need defsub or pretextgosub cannot use it
// and write their own opening.
#define STORY "*define\ngame\n*start\n"

const FlowCase kFlowCases[] = {
    // Loops.
    {"ForRunsThreeTimesAndLeavesFour",
     STORY "for %0=1 to 3\n%0\nnext\n後%0\nend\n",
     {"１", "２", "３", "後４"}},
    {"ForWithNegativeStep", STORY "for %0=5 to 1 step -2\n%0\nnext\nend\n", {"５", "３", "１"}},
    {"ForWithExpressions",
     STORY "mov %9,2\nfor %0=%9*2 to %9+5 step %9-1\n%0\nnext\nend\n",
     {"４", "５", "６", "７"}},
    {"ForNotEnteredSkipsPastNext", STORY "for %0=5 to 1\n中\nnext\n後%0\nend\n", {"後５"}},
    {"ForNotEnteredFindsTheNextLaterOnItsLine",
     STORY "for %0=5 to 1:中:next\n後%0\nend\n",
     {"後５"}},
    {"ForNotEnteredStopsAtTheInnerNext",
     STORY "for %0=5 to 1\nfor %1=1 to 2\n内\nnext\n外\nend\nnext\n",
     {"外"}},
    {"ForWithCapitalWords", STORY "FOR %0=1 TO 2 STEP 1\n%0\nNEXT\nend\n", {"１", "２"}},
    {"ForOnOneLine", STORY "for %0=1 to 3:mov %1,%1+%0:next\n%1\nend\n", {"６"}},
    {"ZeroStepEntersTheLoop",
     STORY "for %0=1 to 0 step 0\n中\nbreak\nnext\n後\nend\n",
     {"中", "後"}},
    {"NestedForWithBreak",
     STORY "for %0=1 to 3\nfor %1=1 to 3\nif %1==2 break\n%0%1\nnext\nnext\n後\nend\n",
     {"１１", "２１", "３１", "後"}},
    {"BreakToALabel", STORY "for %0=1 to 9\nif %0==3 break *out\nnext\n*out\n%0\nend\n", {"３"}},
    {"LoopVariableWrapsAround",
     STORY "for %0=2147483646 to 2147483647\n%0\nif %0<0 break\nnext\nend\n",
     {"２１４７４８３６４６", "２１４７４８３６４７", "－２１４７４８３６４８"}},

    // Conditions.
    {"IfChainAllTrue",
     STORY "mov %0,1\nmov %1,2\nif %0==1 && %1==2 mov %2,3:mov %3,4\n%2%3\nend\n",
     {"３４"}},
    {"IfChainOneFalseSkipsTheWholeLine",
     STORY "mov %0,1\nif %0==1 && %1==2 mov %2,3:mov %3,4\n%2%3\nend\n",
     {"００"}},
    {"IfSingleAmpersand", STORY "mov %0,1\nif %0==1 & %1==0 真\nend\n", {"真"}},
    {"NotifRunsWhenAllAreFalse", STORY "notif %0==1 && %1==2 mov %2,3\n%2\nend\n", {"３"}},
    {"NotifSkipsWhenOneIsTrue", STORY "mov %1,2\nnotif %0==1 && %1==2 mov %2,3\n%2\nend\n", {"０"}},
    {"FalseConditionReadsNoFurther", STORY "if 1==0 && 1/0==1 偽\n後\nend\n", {"後"}},

    // Jumps and calls.
    {"GosubAndReturn", STORY "gosub *sub\n戻り\nend\n*sub\nサブ\nreturn\n", {"サブ", "戻り"}},
    {"ReturnBehindTheLabelArgument", STORY "gosub *sub:後\nend\n*sub\nreturn\n", {"後"}},
    {"ReturnToALabel",
     STORY "gosub *sub\n戻らない\n*there\nそこ\nend\n*sub\nreturn *there\n",
     {"そこ"}},
    {"ReturnBeforeAComment", STORY "gosub *sub\n戻り\nend\n*sub\nreturn ;comment\n", {"戻り"}},
    {"NoreturnDropsTheFrame",
     STORY "gosub *sub\nend\n*sub\nnoreturn\ngoto *next\n*next\n後\nend\n",
     {"後"}},
    {"NestedGosub",
     STORY "gosub *a\n三\nend\n*a\ngosub *b\n二\nreturn\n*b\n一\nreturn\n",
     {"一", "二", "三"}},
    {"GotoLabelInAString", STORY "mov $0,\"*there\"\ngoto $0\n*there\n着\nend\n", {"着"}},
    {"JumpfToTheNextMark", STORY "jumpf\n飛ばす\n~着\nend\n", {"着"}},
    {"JumpbLoops", STORY "~\nmov %0,%0+1\nif %0<3 jumpb\n%0\nend\n", {"３"}},
    {"JumpMarkInsideAText", STORY "jumpf\n飛ばす\n前~後\nend\n", {"後"}},
    // The second byte of "×" is the byte of "~": it is no jump mark.
    {"JumpfPassesTwoByteCharacters", STORY "jumpf\n×飛ばす\n~着\nend\n", {"着"}},
    {"JumpbPassesTwoByteCharacters",
     STORY "~\nmov %0,%0+1\nif %0==3 goto *done\n記号×\njumpb\n*done\n%0\nend\n",
     {"記号×", "記号×", "３"}},
    {"SkipOneIsTheNextLine", STORY "skip 1:飛ばない\n次\nend\n", {"次"}},
    {"SkipTwoPassesALine", STORY "skip 2\n飛ばす\n着\nend\n", {"着"}},
    {"SkipBackwards", STORY "goto *go\n*back\n一\n二\nend\n*go\nskip -4\n", {"一", "二"}},
    {"SkipBackwardsOverAnEmptyLine", STORY "goto *go\n*back\n上\n\nend\n*go\nskip -4\n", {"上"}},
    {"SkipZeroDoesNothing", STORY "skip 0:続き\nend\n", {"続き"}},
    {"TablegotoPicksByNumber",
     STORY "tablegoto 2, *a, *b, *c\n*a\n甲\nend\n*b\n乙\nend\n*c\n丙\nend\n",
     {"丙"}},
    {"TablegotoNegativePicksTheFirst",
     STORY "tablegoto -1, *a, *b\n*a\n甲\nend\n*b\n乙\nend\n",
     {"甲"}},
    {"TablegotoExpression",
     STORY "mov %0,1\ntablegoto %0*1, *a, *b\n*a\n甲\nend\n*b\n乙\nend\n",
     {"乙"}},

    // Comparisons and queries.
    {"CmpOrders",
     STORY "cmp %0,\"abc\",\"abd\"\ncmp %1,\"abc\",\"abc\"\ncmp %2,\"b\",\"a\"\ncmp %3,\"ab\","
           "\"abc\"\n%0、%1、%2、%3\nend\n",
     {"－１、０、１、－１"}},
    {"LabelexistFindsLabelsInAnyCase",
     STORY "labelexist %0,\"*START\"\nlabelexist %1,*nowhere\n%0%1\nend\n",
     {"１０"}},
    {"GetretDefaults",
     STORY "mov %0,5\nmov $0,\"x\"\ngetret %0\ngetret $0\n%0$0。\nend\n",
     {"０。"}},
    {"TexecOutsideTextgosubDoesNothing", STORY "texec\ntexec2\n後\nend\n", {"後"}},

    // User commands.
    {"DefsubWithNumbersAndStrings",
     "*define\ndefsub show\ngame\n*start\nmov %5,3\nshow %5*2, \"文\"+\"字\"\nend\n*show\n"
     "getparam %0,$0\n%0$0\nreturn\n",
     {"６文字"}},
    {"DefsubWithReferences",
     "*define\ndefsub setvar\ngame\n*start\nsetvar %7, $8\n%7$8\nend\n*setvar\ngetparam "
     "i%0,s%1\nmov %%0,%0+%1\nmov $%1,\"済\"\nreturn\n",
     {"１５済"}},
    {"DefsubWithALabel",
     "*define\ndefsub jump\ngame\n*start\njump *there\nend\n*there\n着\nend\n*jump\ngetparam "
     "$0\nnoreturn\ngoto $0\n",
     {"着"}},
    {"DefsubNamesIgnoreCase",
     "*define\ndefsub Hello\ngame\n*start\nHELLO\nend\n*hello\nやあ\nreturn\n",
     {"やあ"}},
    {"DefsubReplacesABuiltinUnderscoreReachesIt",
     "*define\ndefsub mov\ngame\n*start\nmov %0,1\n_mov %1,2\n%0%1\nend\n*mov\n代わり\ngetparam "
     "%9,%9\nreturn\n",
     {"代わり", "０２"}},
    {"ArgumentsBeyondTheTargetsStay",
     "*define\ndefsub two\ngame\n*start\ntwo 1,2,3\nend\n*two\ngetparam %0,%1\n%0%1\nreturn\n",
     {"１２", ",3"}},
    {"DefsubWithoutArguments",
     "*define\ndefsub hi\ngame\n*start\nhi:hi\nend\n*hi\nやあ\nreturn\n",
     {"やあ", "やあ"}},

    // Text hooks.
    {"GettagReadsTheFields",
     "*define\npretextgosub *pre\ngame\n*start\n[名前/12]%9$9\nend\n*pre\ngettag $9,%9\nreturn\n",
     {"１２名前"}},
    {"GettagWithoutATag",
     "*define\npretextgosub *pre\ngame\n*start\nmov %9,5\n本文%9$9。\nend\n*pre\ngettag "
     "$9,%9\nreturn\n",
     {"本文０。"}},
    {"GettagFieldsUsedUp",
     "*define\npretextgosub *pre\ngame\n*start\n[甲]%8、$8、$9。\nend\n*pre\ngettag "
     "$9,$8,%8\nreturn\n",
     {"０、、甲。"}},
    {"GettagDoubledBrackets",
     "*define\npretextgosub *pre\ngame\n*start\n[[ 乙 / 7 ]]後%7$7\nend\n*pre\ngettag "
     "$7,%7\nreturn\n",
     {"後７乙 "}},
    {"LoadgosubIsAccepted", "*define\nloadgosub *l\ngame\n*start\n後\nend\n*l\nreturn\n", {"後"}},
};

#undef STORY

// ValuesIn copies the rows, including their expected vectors. The case name ends the test name, so
// a new row needs a unique one made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ControlFlow, ::testing::ValuesIn(kFlowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On the first pass %10 is 0, so the script sets it to 1, enters *s with a frame on the stack and
// resets. The second pass starts again at *start, finds %10 equal to 1 and runs return, which must
// find no gosub to go back to.
TEST(ControlFlowReset, ResetEmptiesTheCallStack) {
  TestTitle title;
  // %10 has to keep its value across the reset. If it were cleared, the condition would stay false
  // and the script would repeat mov, gosub and reset without end.
  title.Script(
      ";value10\n*define\ngame\n*start\nif %10==1 return\nmov %10,1\ngosub *s\n*s\nreset\n");
  RunResult r = title.Run();
  // The error is the expected end of this run; the script has no end command of its own.
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText,
            "スタックエラー\nreturnとgosub文が正しく対応していません。\n\n0.txt line:5\n\n|game\n|*"
            "start\n>if %10==1 return\n");
}

}  // namespace
}  // namespace tarv::testing
