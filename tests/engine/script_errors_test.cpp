// The error report: title, text, location line and excerpt, for the errors
// found while loading, reading and dispatching statements.
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Runs scripts that fail at a known place and compares what the engine writes to stderr. The table
// drives one parameterised test that matches the whole output, so a changed space or line feed
// fails it. Two separate tests follow, for a token too long to tabulate and for a jump through a
// string that succeeds.
struct ErrorCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  const char* script;
  const char* expected_stderr;  // title, line feed, composed message, line feed
};

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, ReportTitleTextLocationAndExcerpt) {
  TestTitle title;
  title.Script(GetParam().script);
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText, GetParam().expected_stderr);
}

// The last excerpt line can stop partway through the statement: "foobar 1,2" is reported as
// ">foobar ", without its arguments, while a missing label is shown with the whole goto.
const ErrorCase kErrorCases[] = {
    {"MissingLabelMarksTheLastThreeLines",
     "*define\ngame\n*start\nmov %0,1\nmov %1,2\ngoto *starts\n",
     "ラベルエラー\nラベル*startsは存在しません\n\n0.txt line:6\n\n|mov %0,1\n|mov "
     "%1,2\n>goto *starts\n"},
    {"ErrorOnTheFirstLineHasNoMarkers", "goto *nowhere\n",
     "ラベルエラー\nラベル*defineは存在しません\n\n0.txt line:1\n\n"},
    // The jump to *start happens right behind the game command.
    {"MissingStart", "*define\ngame\n",
     "ラベルエラー\nラベル*startは存在しません\n\n0.txt line:2\n*define\n>game\n"},
    // Past the last file the position lies in the empty file 99.
    {"EndOfScript", "*define\ngame\n*start\n",
     "スクリプトエラー\nファイルの終端に達しました。\n\n099.txt line:2\n\n|\n|\n>\n"},
    {"DuplicateLabelIgnoresCase", "*define\ngame\n*Start\n*start\n",
     "エラー\nラベル*startの多重定義です。\n\n0.txt line:4\n\n|game\n|*Start\n>*start\n"},
    {"TextInTheDefinitionBlock", "*define\nこんにちは\ngame\n",
     "定義ブロックエラー\n*defineブロックには、表示文はおけません。\n\n0.txt line:2\n*define\n>\n"},
    {"UnknownCommand", "*define\ngame\n*start\nfoobar 1,2\n",
     "構文エラー\n不正な命令\"foobar\"です。\n\n0.txt line:4\n\n|game\n|*start\n>foobar \n"},
    {"DefinitionCommandInTheStory", "*define\ngame\n*start\nnumalias x,1\n",
     "構文エラー\n不正な命令\"numalias\"です。\n\n0.txt line:4\n\n|game\n|*start\n>numalias \n"},
    {"NoLabelWhereOneIsRequired", "*define\ngame\n*start\ngoto 12\n",
     "構文エラー\nラベル名が来るべきところにラベル名が来ませんでした。\n\n0.txt line:4\n\n|game\n|*"
     "start\n>goto \n"},
    {"LabelStringWithoutStar", "*define\ngame\n*start\ngoto \"start\"\n",
     "実行時エラー\nラベル名を指定すべきところで文字列が代わりに指定されましたが、文字列の先頭が*"
     "ではありません。\n\n0.txt line:4\n\n|game\n|*start\n>goto \"start\"\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptErrorsLongToken, NamesTheWholeToken) {
  TestTitle title;
  std::string token(300, 'a');
  title.Script("*define\ngame\n*start\n" + token + " 1\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // covers all 300 characters of the token and leaves the excerpt unchecked.
  EXPECT_EQ(
      r.stderrText.rfind("命令エラー\n長すぎるトークンです:" + token + "\n\n0.txt line:4\n", 0), 0u)
      << r.stderrText;
}

// The string holds *Next and the script defines *next, so reaching the text also shows that the
// lookup ignores case.
TEST(ScriptErrorsLabelString, JumpsToAStringLabel) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nmov $0,\"*Next\"\ngoto $0\n*next\n着いた\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"着いた"}));
}

}  // namespace
}  // namespace tarv::testing
