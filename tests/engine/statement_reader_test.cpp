// What the statement reader makes of each kind of statement.
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Feeds short stories to the engine and compares the text log, which shows how statements were
// split, expanded and run. Most cases sit in two tables, one with a bare definition block and one
// whose definitions switch a reading mode on. The separate tests cover what survives the move from
// the definition block to *start and the two kinds of reset.
struct ReaderCase {
  const char* name;
  const char* story;  // runs after *start; must end the run
  std::vector<std::string> expected_log;
};

class StatementReader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(StatementReader, ShowsTheExpectedText) {
  TestTitle title;
  title.Script(std::string("*define\ngame\n*start\n") + GetParam().story);
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, GetParam().expected_log);
}

// Variables are logged in full-width digits, so expected values use them too. In
// VariableNumberFromVariable, %%0 reads %0 as 7 and then %7, which gives 42.
const ReaderCase kReaderCases[] = {
    {"SeparatorRunsTwoCommands", "mov %0,1:mov %1,2\n%0%1\nend\n", {"１２"}},
    {"NegativeInFullWidthDigits", "mov %0,-12\n残り%0個\nend\n", {"残り－１２個"}},
    {"ZeroHasOneDigit", "値%0\nend\n", {"値０"}},
    {"MinimumValue", "mov %0,-2147483648\n%0\nend\n", {"－２１４７４８３６４８"}},
    {"BangKeepsTheReference", "mov %0,5\n!s%0文字\nend\n", {"!s%0文字"}},
    {"StringVariableExpands", "mov $3,\"名前\"\n$3です\nend\n", {"名前です"}},
    {"VariableNumberFromVariable", "mov %0,7\nmov %7,42\n%%0\nend\n", {"４２"}},
    {"CommentsAndBlanks", "; a comment\n \t\n~\n;mov %0,1\n%0\nend\n", {"０"}},
    {"CommandNamesIgnoreCase", "MOV %0,3\nMov %1,4\n%0%1\nEND\n", {"３４"}},
    {"LabelLineCarriesAStatement", "goto *menu\n*menu goto *top\n*top\n上\nend\n", {"上"}},
    {"LabelPassedInTheFlow", "*passing\n通過\nend\n", {"通過"}},
    {"BracesKeepTheirContent", "mov %0,9\n{%0,1}%0\nend\n", {"{%0,1}９"}},
    {"TwoByteCharactersAreNotSplit", "ソ%0\nend\n", {"ソ０"}},  // "ソ" ends in 0x5C
    {"UnderscoreReachesTheBuiltin", "_mov %0,8\n%0\nend\n", {"８"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementReader, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// %300 lies above the default boundary of 200 and so isn't cleared at *start. Had the mov run, the
// log would show 5; a local variable would read 0 either way.
TEST(StatementReaderDefinition, StatementsAfterGameNeverRun) {
  TestTitle title;
  title.Script("*define\ngame\nmov %300,5\n*start\n%300\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"０"}));
}

// The cleared $1 expands to nothing, so the full stop follows the 0 directly.
TEST(StatementReaderDefinition, DefinitionLocalsAreClearedAtStart) {
  TestTitle title;
  title.Script("*define\nmov %1,5\nmov $1,\"x\"\ngame\n*start\n%1$1。\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"０。"}));
}

TEST(StatementReaderReset, ResetKeepsGlobalsAndClearsLocals) {
  TestTitle title;
  // %300 is global (boundary 200) and tells the second pass from the first.
  title.Script(
      "*define\ngame\n*start\n%300\n%5\nmov %5,9\nif %300 == 1 goto *second\nmov "
      "%300,1\nreset\n*second\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  // The first pass logs 0 and 0, then sets %5 to 9 and %300 to 1. After the reset %300 still reads
  // 1 but %5 is back to 0, and the goto ends the run.
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"０", "０", "１", "０"}));
}

TEST(StatementReaderReset, DefineresetRunsTheDefinitionBlockAgain) {
  // Each pass redefines the alias (no duplicate: the tables were emptied)
  // and waits 505 ms before *start; the limit ends the run in the third.
  TestTitle title;
  title.Script("*define\nnumalias once,3\ngame\n*start\nmov %10,once\n開始%10\ndefinereset\n");
  // The waits end at about 505 and 1010 ms, and the third would end at 1515. A limit of 1200
  // therefore allows exactly two log lines; a changed wait needs a new limit.
  RunResult r = title.Run({"--limit-ms", "1200"});
  EXPECT_EQ(r.exitStatus, 3) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"開始３", "開始３"}));
}

struct SwitchCase {
  const char* name;
  const char* definitions;
  const char* story;
  std::vector<std::string> expected_log;
};

class StatementReaderSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(StatementReaderSwitches, AssembleTheTextChunk) {
  TestTitle title;
  title.Script(std::string("*define\n") + GetParam().definitions + "game\n*start\n" +
               GetParam().story);
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, GetParam().expected_log);
}

// The english padding leaves the wait mark out of its count: "abc" gains a space, while "ab"
// before the page mark is already even. In PretextgosubCallsOncePerLine the call comes before the
// line is expanded, so the third line already shows 3.
const SwitchCase kSwitchCases[] = {
    {"EnglishLinePadsToAnEvenLength", "english\n", ">abc\n>ab\\\nend\n", {"abc ", "ab\\"}},
    {"EnglishLineDoesNotExpand", "english\n", "mov %0,3\n>%0$0@\nend\n", {"%0$0@"}},
    {"LinepageEndsEveryLineWithAPage", "linepage\n", "あ\nい\nend\n", {"あ\\", "い\\"}},
    {"PagetagPadsAndJoinsLines",
     "pagetag\n",
     "一二三四五六七八九十\n次\\\nend\n",
     {"一二三四五六七八九十　　　　　　　　　　　　　次\\"}},  // 13 full-width spaces
    {"TextgosubEndsTheChunkAtTheWait",
     "textgosub *tg\n",
     "あ@い\nend\n*tg\ntexec\nreturn\n",
     {"あ@", "い"}},
    {"PretextgosubCallsOncePerLine",
     "pretextgosub *pre\n",
     "あ\nい\n%1\nend\n*pre\nmov %1,%1+1\nreturn\n",
     {"あ", "い", "３"}},
    {"ZenkakkoTurnsBracketsIntoATag",
     "pretextgosub *pre\nzenkakko\n",
     "【名前】本文\nend\n*pre\ngettag $1\nreturn\n",
     {"本文"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementReaderSwitches, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
