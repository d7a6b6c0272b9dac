// Number values, expressions, string expressions and conditions, read from
// real scripts: each case shows its results as text lines.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// A number as a text line shows it: full-width digits, "－" before a negative one.
std::string FullWidth(long long value) {
  std::string out;
  // Subtracting in unsigned arithmetic gives the magnitude without negating the signed value,
  // which would overflow for the smallest long long.
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : value;
  if (value < 0) out += "－";
  std::string digits = std::to_string(magnitude);
  // Full-width digits are the UTF-8 bytes EF BC 90 to EF BC 99, so 7 becomes EF BC 97.
  for (char d : digits) out += std::string("\xEF\xBC") + static_cast<char>(0x90 + (d - '0'));
  return out;
}

RunResult RunStory(const std::string& story) {
  TestTitle title;
  title.Script("*define\ngame\n*start\n" + story);
  return title.Run();
}

struct ExpressionCase {
  const char* name;
  const char* expression;
  // Wider than the engine's 32-bit numbers, so that -2147483648 can be written as a plain literal
  // and passed to FullWidth.
  long long value;
};

// Names the case in test output.
void PrintTo(const ExpressionCase& c, std::ostream* os) {
  *os << c.name;
}

class Expressions : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(Expressions, EvaluateTo) {
  // The result goes through %0 and comes back as a line of text, so assignment and display are
  // covered along with the arithmetic. The three variables set first are there for the rows to
  // use: "%5 * %5 - %7" is 5 * 5 - 0 = 25.
  RunResult r = RunStory(std::string("mov %5,5\nmov %6,-7\nmov %7,0\nmov %0,") +
                         GetParam().expression + "\n%0\nend\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{FullWidth(GetParam().value)});
}

// Results wrap to signed 32 bits: 4294967297 is 2^32 + 1 and reads as 1, and 2147483647 + 1
// becomes the minimum. The minimum divided by -1 also wraps, and its remainder is 0; both would
// trap or be undefined as plain C++ int operations. In "%%7 + 1", %7 holds 0, so %0 is read, still
// 0 at that moment, and the sum is 1. Eighteen digits is the longest literal accepted.
const ExpressionCase kExpressionCases[] = {
    {"MultiplyBeforeAdd", "2 + 3 * 4", 14},
    {"LeftToRightMultiplicative", "8 / 2 * 2", 8},
    {"LeftToRightAdditive", "10 - 2 - 3", 5},
    {"Modulo", "7 mod 3", 1},
    {"ModuloTakesTheDividendsSign", "-7 mod 3", -1},
    {"ModuloInCapitals", "7 MOD 4", 3},
    {"ModuloBeforeSubtract", "10 - 7 mod 4", 7},
    {"DivisionTruncatesTowardZero", "-7 / 2", -3},
    {"Parentheses", "(1 + 2) * 3", 9},
    {"NestedParentheses", "((2 + 3) * (4 - 1)) / 5", 3},
    {"NegatedOperand", "2 * -3", -6},
    {"SubtractNegative", "5 - -3", 8},
    {"NegationsCancelInPairs", "- - -4", -4},
    {"NegatedGroupBindsTightest", "-(2 + 3) * 2", -10},
    {"NegatedVariable", "-%6 + 1", 8},
    {"Variables", "%5 * %5 - %7", 25},
    {"VariableNumberFromVariable", "%%7 + 1", 1},
    {"Brackets", "[1 + 2] * [3]", 9},
    {"NoBlanks", "2+3*4-6/3", 12},
    {"AddWrapsAround", "2147483647 + 1", -2147483648LL},
    {"MultiplyWrapsAround", "65536 * 65536", 0},
    {"SubtractWrapsAround", "-2147483648 - 1", 2147483647},
    {"MinimumDividedByMinusOne", "-2147483648 / -1", -2147483648LL},
    {"MinimumModuloMinusOne", "-2147483648 mod -1", 0},
    {"LiteralBeyond32BitsWraps", "4294967297", 1},
    {"LiteralJustBeyondTheMaximum", "2147483648", -2147483648LL},
    {"LongestLiteral", "123456789012345678", -1506741426},
    {"NegativeLongestLiteral", "-123456789012345678", 1506741426},
};

INSTANTIATE_TEST_SUITE_P(Cases, Expressions, ::testing::ValuesIn(kExpressionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoryCase {
  const char* name;
  const char* story;  // runs after *start; must end the run
  // One entry for each text line shown, in order. A condition that must be false is proved by its
  // text being absent.
  std::vector<std::string> expected_log;
};

// Names the case in test output.
void PrintTo(const StoryCase& c, std::ostream* os) {
  *os << c.name;
}

class Values : public ::testing::TestWithParam<StoryCase> {};

TEST_P(Values, ShowTheExpectedText) {
  RunResult r = RunStory(GetParam().story);
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, GetParam().expected_log);
}

// What a reader leaves unread becomes text: in "mov %0,3 4" the expression ends at 3, and the 4 is
// then shown as a line of its own. In "値%+5" the variable number reads as 0, so %0 is shown and
// "+5" stays. "ア" is greater than "a" only with unsigned bytes, since its first Shift-JIS byte is
// 0x83 against 0x61. With nothing in the logs, the file and label conditions take their second
// string.
const StoryCase kValueCases[] = {
    // A "+" where a number value starts reads as 0 and stays in the text.
    {"PlusReadsAsZeroAndStays", "mov %0,7\n値%+5\nend\n", {"値７+5"}},
    // "-" before anything but a digit reads as 0 and leaves that byte.
    {"MinusBeforeNonDigitReadsZero", "mov %0,3\n値%-x\nend\n", {"値３x"}},
    {"ExpressionEndsAtTheFirstOtherByte", "mov %0,3 4\nend\n", {"4"}},
    {"StringsJoinWithPlus", "mov $1,\"b\"\nmov $0,\"a\" + $1 + \"c\"\n$0\nend\n", {"abc"}},
    {"StringVariableNumberIsAValue", "mov %0,2\nmov $3,\"三\"\n$[%0+1]\nend\n", {"三"}},
    {"StringExpressionInText", "mov $0,\"x\"\nmov $1,\"y\"\n[$0+$1]\nend\n", {"[xy]"}},
    {"LiteralKeepsTwoByteText", "mov $0,\"ソ表\"\n$0\nend\n", {"ソ表"}},
    {"FileConditionTakesTheSecondValue",
     "mov $0,(\"a.bmp\")\"見た\" \"未見\"\n$0\nend\n",
     {"未見"}},
    {"LabelConditionTakesTheSecondValue",
     "mov $0,[*start]\"通過\" \"未通過\"\n$0\nend\n",
     {"未通過"}},
    {"StringCompareEqual", "if \"abc\" == \"abc\" 真\nend\n", {"真"}},
    {"StringCompareSingleEquals", "mov $0,\"abc\"\nif $0 = \"abc\" 真\nend\n", {"真"}},
    {"StringCompareLess", "if \"abc\" < \"abd\" 真\nend\n", {"真"}},
    {"StringPrefixIsSmaller", "if \"ab\" < \"abc\" 真\nend\n", {"真"}},
    {"StringBytesAreUnsigned", "if \"ア\" > \"a\" 真\nend\n", {"真"}},
    {"StringNotEqual", "if \"a\" != \"b\" 真\nif \"a\" <> \"a\" 偽\nend\n", {"真"}},
    {"StringGreaterOrEqual", "if \"b\" >= \"b\" 真\nif \"a\" >= \"b\" 偽\nend\n", {"真"}},
    {"NumberComparisons",
     "mov %0,5\nif %0 > 4 大\nif %0 >= 5 以上\nif %0 < 6 小\nif %0 <= 4 偽\nif %0 <> 5 偽\nif %0 "
     "!= 4 異\nif %0 == 5 等\nend\n",
     {"大", "以上", "小", "異", "等"}},
    {"LessOrEqualWithEqualSides", "if 5 <= 5 真\nend\n", {"真"}},
    {"ComparesExpressions", "if 2 * 3 == 1 + 5 真\nend\n", {"真"}},
    {"LoneBangIsFalse", "if 1 ! 1 偽\n後\nend\n", {"後"}},
    {"FileCheckWithEmptyLog", "if fchk \"a.bmp\" 偽\n後\nend\n", {"後"}},
    {"LabelCheckWithEmptyLog", "if lchk *start 偽\n後\nend\n", {"後"}},
    {"NumberSideSecondAvoidsTheLetterRule", "mov %0,1\nif 1 == %0 真\nend\n", {"真"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Values, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
  const char* name;
  // Complete, because aliases, arrays and limits are declared between "*define" and "game", a
  // place RunStory leaves no room for.
  const char* script;  // the whole script
  std::vector<std::string> expected_log;
};

// Names the case in test output.
void PrintTo(const TitleCase& c, std::ostream* os) {
  *os << c.name;
}

class Declarations : public ::testing::TestWithParam<TitleCase> {};

TEST_P(Declarations, ShowTheExpectedText) {
  TestTitle title;
  title.Script(GetParam().script);
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, GetParam().expected_log);
}

// The for row depends on the limit being applied to the start value: intlimit holds %0 within 0 to
// 3, so a loop from 5 counts 3, 2, 1 and leaves 0 behind. In the flag row the brackets let an
// alias starting with "f" stand on the left. The index row stores squares in ?1[0] to ?1[3] and
// reads ?1[1+2], which is 9.
const TitleCase kDeclarationCases[] = {
    {"NumberAliasesIgnoreCase",
     "*define\nnumalias ten,10\nnumalias Two,2\ngame\n*start\nmov %0,TEN*two+ten\n%0\nend\n",
     {"３０"}},
    {"AliasAsVariableNumber",
     "*define\nnumalias slot,7\ngame\n*start\nmov %slot,3\n%7\nend\n",
     {"３"}},
    {"StringAliases",
     "*define\nstralias greet,\"やあ\"\ngame\n*start\nmov $0,greet+\"！\"\n$0\nif \"やあ\" == "
     "greet 同じ\nend\n",
     {"やあ！", "同じ"}},
    {"AliasStartingWithFStandsSecond",
     "*define\nnumalias flag,1\ngame\n*start\nmov %0,1\nif %0 == flag 真\nif [flag] == 1 "
     "括弧\nend\n",
     {"真", "括弧"}},
    {"MultiDimensionalArrays",
     "*define\ndim ?3[2][4]\ngame\n*start\nmov ?3[2][4],7\nmov ?3[1][2],5\nmov "
     "%0,?3[1][2]*?3[2][4]\n?3[2][4]、?3[1][2]、?3[0][0]、%0\nend\n",
     {"７、５、０、３５"}},
    {"ArrayIndexesAreExpressions",
     "*define\ndim ?1[3]\ngame\n*start\nfor %0=0 to 3\nmov ?1[%0],%0*%0\nnext\nmov "
     "%1,1\n?1[%1+2]\nend\n",
     {"９"}},
    {"ArrayWithoutDimensions",
     "*define\ndim ?5\ngame\n*start\nmov ?5,4\nmov %0,?5+1\n%0\nend\n",
     {"５"}},
    {"ForEntersWithTheLimitedValue",
     "*define\nintlimit 0,0,3\ngame\n*start\nfor %0=5 to 1 step -1\n%0\nnext\n後%0\nend\n",
     {"３", "２", "１", "後０"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Declarations, ::testing::ValuesIn(kDeclarationCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ValuesArrays, IndexBeyondTheBoundNamesTheDimension) {
  TestTitle title;
  title.Script("*define\ndim ?3[2][4]\ngame\n*start\nmov %0,?3[3][0]\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText,
            "エラー\n配列の添字が宣言された範囲を超えています（第1次元 最大値2 指定値3）\n\n0.txt "
            "line:5\n\n|game\n|*start\n>mov %0,?3[3][0]\n");
}

TEST(ValuesGlobalBoundary, ResetClearsOnlyTheLocalVariables) {
  TestTitle title;
  // ";value10" makes 10 the first number that survives a reset, for number and string variables
  // alike. The script passes *start twice: the first pass fills the variables and resets, the
  // second finds %11 still 1 and jumps to *after. %11 must lie at or above the boundary, or the
  // script would reset forever.
  title.Script(
      ";value10\n*define\ngame\n*start\nif %11 == 1 goto *after\nmov %9,9\nmov "
      "%10,10\nmov %11,1\nmov $9,\"a\"\nmov $10,\"b\"\nreset\n*after\n%9、%10、$9、$10。\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"０、１０、、b。"});
}

TEST(ValuesGlobalBoundary, DefaultBoundaryIs200) {
  TestTitle title;
  // Without a ";value" line the boundary is 200. %200 serves both as the value that must survive
  // and as the mark that stops a second reset.
  title.Script(
      "*define\ngame\n*start\nif %200 == 1 goto *after\nmov %199,1\nmov %200,1\nreset\n*after\n"
      "%199、%200\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"０、１"});
}

TEST(ValuesStringLimits, LiteralOf2046BytesIsAccepted) {
  std::string literal(2046, 'x');
  // Comparing inside the script proves that the whole literal was stored, without showing 2046
  // characters as text.
  RunResult r = RunStory("mov $0,\"" + literal + "\"\nif $0 == \"" + literal + "\" 真\nend\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText.substr(0, 200);
  EXPECT_EQ(r.textLog, std::vector<std::string>{"真"});
}

TEST(ValuesStringLimits, LiteralOf2047BytesIsAnError) {
  std::string literal(2047, 'x');
  RunResult r = RunStory("mov $0,\"" + literal + "\"\nend\n");
  EXPECT_EQ(r.exitStatus, 1);
  // The text quotes the literal in full. Only the start of stderr is compared, so the excerpt is
  // not covered here.
  EXPECT_EQ(
      r.stderrText.rfind("構文エラー\n文字列が長すぎます。:" + literal + "\n\n0.txt line:4\n", 0),
      0u)
      << r.stderrText.substr(0, 200);
}

TEST(ValuesStringLimits, ExpressionIsCutAt2047Bytes) {
  std::string half(1500, 'y');
  // 1500 + 1500 bytes are cut to 2047, which leaves 547 of the second half. The right side is
  // built from 547 + 1500, exactly 2047 bytes, so it loses nothing itself; an uncut left side of
  // 3000 bytes would compare unequal.
  RunResult r = RunStory("mov $0,\"" + half + "\"+\"" + half + "\"\nif $0 == \"" +
                         std::string(2047 - 1500, 'y') + "\"+\"" + half + "\" 真\nend\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"真"});
}

TEST(ValuesStringLimits, CutNeverSplitsATwoByteCharacter) {
  // 1023 two-byte characters and one more: the cut at 2047 bytes would fall
  // inside the last one, which is dropped whole.
  std::string a, b;
  // Split over two literals because 1024 characters are 2048 Shift-JIS bytes, more than a single
  // literal may hold. The parts of 1200 and 848 bytes are each accepted, and the cut happens where
  // they are joined.
  for (int i = 0; i < 600; ++i) a += "あ";
  for (int i = 0; i < 424; ++i) b += "あ";
  std::string expected_tail;
  for (int i = 0; i < 423; ++i) expected_tail += "あ";
  // The right side is 600 + 423 = 1023 characters, 2046 bytes, and is not cut. Half a character
  // left at the end of $0 would make the two sides differ.
  RunResult r = RunStory("mov $0,\"" + a + "\"+\"" + b + "\"\nif $0 == \"" + a + "\"+\"" +
                         expected_tail + "\" 真\nend\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"真"});
}

}  // namespace
}  // namespace tarv::testing
