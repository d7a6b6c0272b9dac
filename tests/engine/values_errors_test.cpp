// The script errors of the value readers: title, text, location line and
// the excerpt that ends where the reader stood.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

constexpr const char* kPrologue = "*define\ngame\n*start\n";

struct ErrorCase {
  const char* name;
  const char* story;  // line 4 of the script, after the prologue
  const char* title;
  const char* text;
  // Ends at the byte where the reader stopped, blanks it has already passed included: for "mov %0
  // 1" it is "mov %0 ", with the reader standing on the 1.
  const char* excerpt_tail;  // line 4 up to the error point
};

// Names the case in test output.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

// What stderr holds for an error on line 4: title, text, location, excerpt.
std::string ExpectedAtLine4(const ErrorCase& c) {
  // The two lines before the failing one are marked "|" and the failing one ">". Both context
  // lines come from kPrologue, so a change there has to be repeated here.
  return std::string(c.title) + "\n" + c.text + "\n\n0.txt line:4\n\n|game\n|*start\n>" +
         c.excerpt_tail + "\n";
}

class ValueErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ValueErrors, ReportTitleTextAndExcerpt) {
  TestTitle title;
  // A story that raised no error would reach "end" and exit with 0, so a lost error shows up in
  // the status as well as in stderr.
  title.Script(std::string(kPrologue) + GetParam().story + "\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText, ExpectedAtLine4(GetParam()));
}

// Similar inputs can differ in both text and stopping point. "1+*2" stops before the "*" as a
// wrong expression, while "2*" runs into the line end and reports a missing number. In "10 mod%1"
// no blank follows "mod", so the expression ends at 10 and the condition then finds "mod" where it
// needs a relation; the excerpt therefore stops at "if 10 ".
const ErrorCase kValueErrorCases[] = {
    {"MissingComma", "mov %0 1", "構文エラー", "コンマが必要なところにコンマが有りません。",
     "mov %0 "},
    {"BracketNotClosed", "mov %0,[1+2", "エラー", "数値の記述に間違いがあります", "mov %0,[1+2"},
    {"LiteralOf19Digits", "mov %0,1234567890123456789", "構文エラー",
     "数字が長すぎます。:1234567890123456789", "mov %0,1234567890123456789"},
    {"NoNumber", "mov %0,\"a\"", "構文エラー", "数字がくるべきところに数字がありません。",
     "mov %0,"},
    {"UnknownAlias", "mov %0,nothing", "構文エラー", "数字がくるべきところに数字がありません。",
     "mov %0,nothing"},
    {"OperatorWithoutOperand", "mov %0,1+*2", "エラー", "式が間違っています", "mov %0,1+"},
    {"PlusStartsNoExpression", "mov %0,+5", "エラー", "式が間違っています", "mov %0,"},
    {"GroupAfterOperand", "mov %0,1()", "エラー", "式が間違っています", "mov %0,1()"},
    {"OperatorWithoutRightOperand", "mov %0,2*", "構文エラー",
     "数字がくるべきところに数字がありません。", "mov %0,2*"},
    {"OpenParenthesisNotClosed", "mov %0,(1+2", "エラー", "式のカッコの対応が間違っています",
     "mov %0,(1+2"},
    {"CloseParenthesisNotOpened", "mov %0,1+2)", "エラー", "式のカッコの対応が間違っています",
     "mov %0,1+2)"},
    {"DivisionByZero", "mov %0,1/0", "０除算エラー", "０で除算しました。", "mov %0,1/0"},
    {"ModuloByZero", "mov %0,5 mod 0", "０除算エラー", "０で剰余演算しました。", "mov %0,5 mod 0"},
    {"ModNeedsABlankBehind", "if 10 mod%1 == 10 a", "エラー", "if条件式が間違っています。",
     "if 10 "},
    {"VariableNumberTooLarge", "mov %0,%4096", "エラー",
     "変数の番号4096が0から4095の範囲にありません。", "mov %0,%4096"},
    {"NegativeStringVariableInText", "値$[0-1]", "エラー",
     "変数の番号-1が0から4095の範囲にありません。", "値$[0-1]"},
    {"NegativeVariableInText", "値%-1", "エラー", "変数の番号-1が0から4095の範囲にありません。",
     "値%-1"},
    {"NoSuchArray", "mov %0,?1[0]", "エラー", "配列の添字指定が間違っています。", "mov %0,?1[0]"},
    {"ArrayBracketNotClosed", "mov %0,?1[0", "エラー", "配列変数指定が間違っています。",
     "mov %0,?1[0"},
    {"FileConditionWithoutParenthesis", "mov $0,(\"a.bmp\" \"x\" \"y\"", "エラー",
     "ファイル文字列指定は(\"ファイル名\")という形式です。", "mov $0,(\"a.bmp\" "},
    {"LabelConditionWithoutBracket", "mov $0,[*start \"x\" \"y\"", "エラー",
     "ファイル文字列指定は(\"ファイル名\")という形式です。", "mov $0,[*start "},
    {"LineFeedInLiteral", "mov $0,\"abc", "構文エラー", "文字列中に改行が有ります。",
     "mov $0,\"abc"},
    {"NoString", "mov $0,123", "構文エラー", "文字列が来るべきところに文字列がありません。",
     "mov $0,"},
    {"UnknownStringAlias", "mov $0,\"a\"+name", "構文エラー",
     "文字列が来るべきところに文字列がありません。", "mov $0,\"a\"+name"},
    {"UnknownRelation", "if %0 ~ 1 a", "エラー", "if条件式が間違っています。", "if %0 "},
    {"AliasStartingWithF", "if flag == 1 a", "エラー", "if条件式が間違っています。", "if flag "},
    {"AliasStartingWithL", "if level == 1 a", "エラー", "if条件式が間違っています。", "if level "},
    // A string alias on the left is read as a number.
    {"StringAliasOnTheLeft", "if name == \"a\" b", "構文エラー",
     "数字がくるべきところに数字がありません。", "if name "},
};

// The row name becomes part of the test name, so names must be unique within the table and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ValueErrors, ::testing::ValuesIn(kValueErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DefinitionErrorCase {
  const char* name;
  const char* line;  // line 2, inside the definition block
  const char* expected;
};

// Names the case in test output.
void PrintTo(const DefinitionErrorCase& c, std::ostream* os) {
  *os << c.name;
}

class ValueErrorsInDefinition : public ::testing::TestWithParam<DefinitionErrorCase> {};

TEST_P(ValueErrorsInDefinition, ReportTitleTextAndExcerpt) {
  TestTitle title;
  title.Script(std::string("*define\n") + GetParam().line + "\ngame\n*start\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText, GetParam().expected);
}

// Both words are refused before their operand is read: the excerpt stops behind "fchk " or "lchk
// ", ahead of the file name or label.
const DefinitionErrorCase kDefinitionCases[] = {
    {"FileCheck", "if fchk \"a.bmp\" mov %0,1",
     "エラー\nfchk条件式は、定義ブロックでは使えません。\n\n0.txt line:2\n*define\n>if fchk \n"},
    {"LabelCheck", "notif lchk *start mov %0,1",
     "エラー\nlchk条件式は、定義ブロックでは使えません。\n\n0.txt line:2\n*define\n>notif lchk \n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ValueErrorsInDefinition, ::testing::ValuesIn(kDefinitionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValueErrorsTokens, AliasNameOf255BytesIsTooLong) {
  TestTitle title;
  // One byte over the limit: the token itself is refused, before the question whether such an
  // alias exists can matter. The 254-byte test is the other side of this boundary.
  std::string name(255, 'a');
  title.Script(std::string(kPrologue) + "mov %0," + name + "\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText, "命令エラー\n長すぎるトークンです:" + name +
                              "\n\n0.txt line:4\n\n|game\n|*start\n>mov %0," + name + "\n");
}

TEST(ValueErrorsTokens, AliasNameOf254BytesIsLookedUp) {
  TestTitle title;
  std::string name(254, 'a');
  title.Script(std::string(kPrologue) + "mov %0," + name + "\nend\n");
  // The longest accepted name passes the length check and fails later because no such alias is
  // defined, hence the missing-number text instead of the token error.
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText,
            "構文エラー\n数字がくるべきところに数字がありません。\n\n0.txt "
            "line:4\n\n|game\n|*start\n>mov %0," +
                name + "\n");
}

TEST(ValueErrorsNesting, DeeplyNestedReferencesEndTheRunCleanly) {
  TestTitle title;
  // Each "%" needs the value behind it first, so 100000 of them nest that deep. The run has to end
  // with an ordinary script error and exit status 1, not with a crash.
  title.Script(std::string(kPrologue) + "mov %0," + std::string(100000, '%') + "0\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  // rfind with position 0 tests for a prefix. The excerpt that follows would repeat the huge line,
  // so it is left out of the comparison.
  EXPECT_EQ(r.stderrText.rfind("エラー\n数値の記述に間違いがあります\n\n0.txt line:4\n", 0), 0u)
      << r.stderrText.substr(0, 200);
}

TEST(ValueErrorsNesting, DeeplyNestedParenthesesEvaluate) {
  TestTitle title;
  // Parentheses get no such nesting error: 50000 levels around the 7 still evaluate to 7.
  title.Script(std::string(kPrologue) + "mov %0," + std::string(50000, '(') + "7" +
               std::string(50000, ')') + "\n%0\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText.substr(0, 200);
  EXPECT_EQ(r.textLog, std::vector<std::string>{"７"});
}

TEST(ValueErrorsNesting, ModeratelyNestedReferencesWork) {
  TestTitle title;
  // %0 starts at 0, so each of the 150 levels reads variable 0 and yields 0 again. This depth must
  // stay below the limit on nested references.
  title.Script(std::string(kPrologue) + "mov %0," + std::string(150, '%') + "0\n%0\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText.substr(0, 200);
  EXPECT_EQ(r.textLog, std::vector<std::string>{"０"});
}

}  // namespace
}  // namespace tarv::testing
