// Script-level tests of the assignment, arithmetic, string, host-query and
// declaration commands: values are shown through text lines ("=%0" shows
// the number in full-width digits, "=$0" the text).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "tests/engine/variable_commands_test_support.h"

namespace tarv::testing {
namespace {

// Runs small scripts through a whole title and compares the text log or the error report with a
// table row. The row's definitions and story go through StoryScript into a new TestTitle, and
// Run() returns the exit status, standard error and text log. Value rows need status 0 and an
// exact log; error rows need status 1, a fixed start of the report and an empty log. The alias
// limit, the random draws and the clock don't fit a fixed row and have tests of their own at the
// end.
struct ValueCase {
  const char* name;
  const char* definitions;
  const char* story;
  std::vector<std::string> shown;
};

// The tables are attached to this fixture by the INSTANTIATE lines further down. It holds no
// state, since each case builds its own TestTitle and therefore starts with unset variables.
class VariableCommandValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(VariableCommandValues, ShowTheExpectedValues) {
  const ValueCase& c = GetParam();
  TestTitle title;
  title.Script(StoryScript(c.definitions, c.story));
  RunResult r = title.Run();
  // Both checks are EXPECT, so a run that stops early still shows how far its log got beside the
  // error text.
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, c.shown);
}

// Only the number is widened; the "=" that starts the text line stays half-width. N("-12") gives
// "=－１２".
std::string N(const char* ascii) {
  return "=" + Wide(ascii);
}

// Several rows also look just outside the cells they write. Mov5 from %10 fills %10 to %14, so %15
// must still be 0, and movl on ?1[1] must leave ?1[0][2] at 0. In MovIndirectTarget %0 holds 5, so
// %%0 names variable 5. Mov3 from %4093 ends exactly on %4095, the highest number; kValueErrors
// holds the row that goes one further.
const ValueCase kAssignmentCases[] = {
    {"MovNumber", "", "mov %0,7\n=%0\n", {N("7")}},
    {"MovExpression", "", "mov %1,3\nmov %0,%1*2+1\n=%0\n", {N("7")}},
    {"MovIndirectTarget", "", "mov %0,5\nmov %%0,9\n=%5\n", {N("9")}},
    {"MovString", "", "mov $0,\"abc\"\n=$0\n", {"=abc"}},
    {"MovStringReadsItselfBeforeAssigning",
     "",
     "mov $0,\"ab\"\nmov $0,$0+\"cd\"\n=$0\n",
     {"=abcd"}},
    {"MovStringPrependsItself", "", "mov $0,\"b\"\nmov $0,\"a\"+$0\n=$0\n", {"=ab"}},
    {"Mov5FillsFiveVariables",
     "",
     "mov5 %10,1,2,3,4,5\n=%10\n=%12\n=%14\n=%15\n",
     {N("1"), N("3"), N("5"), N("0")}},
    {"Mov10FillsTenVariables", "", "mov10 %0,0,1,2,3,4,5,6,7,8,9\n=%9\n", {N("9")}},
    {"Mov3UpToTheLastVariable", "", "mov3 %4093,1,2,3\n=%4095\n", {N("3")}},
    {"ArrayElement",
     "dim ?3[2][4]\n",
     "mov ?3[2][4],7\nmov %0,?3[2][4]\n=%0\n=?3[0][0]\n",
     {N("7"), N("0")}},
    {"ArrayWithoutDimensions", "dim ?5\n", "mov ?5,3\n=?5\n", {N("3")}},
    {"MovlFillsARow",
     "dim ?1[1][2]\n",
     "movl ?1[1],4,5,6\n=?1[1][0]\n=?1[1][2]\n=?1[0][2]\n",
     {N("4"), N("6"), N("0")}},
};

// Numbers wrap as signed 32-bit values: 65536 * 65536 is 2^32 and leaves 0. The smallest number is
// reached with dec from -2147483647, and dividing it by -1 has to be handled specially, since
// plain C++ signed division overflows there. Sin, cos and tan take degrees and give thousandths,
// so sin 30 is 500. The range of rnd excludes its upper end, which leaves only 0 for rnd 1, while
// rnd2 includes both ends.
const ValueCase kArithmeticCases[] = {
    {"AddNumber", "", "mov %0,5\nadd %0,3\n=%0\n", {N("8")}},
    {"AddString", "", "mov $0,\"ab\"\nadd $0,\"cd\"+\"e\"\n=$0\n", {"=abcde"}},
    {"AddWraps", "", "mov %0,2147483647\nadd %0,1\n=%0\n", {N("-2147483648")}},
    {"Sub", "", "mov %0,5\nsub %0,7\n=%0\n", {N("-2")}},
    {"MulWraps",
     "",
     "mov %0,65536\nmul %0,65536\n=%0\nmov %1,-3\nmul %1,4\n=%1\n",
     {N("0"), N("-12")}},
    {"DivTruncatesTowardZero", "", "mov %0,-7\ndiv %0,2\n=%0\n", {N("-3")}},
    {"ModHasTheDividendsSign",
     "",
     "mov %0,-7\nmod %0,3\n=%0\nmov %1,7\nmod %1,-3\n=%1\n",
     {N("-1"), N("1")}},
    {"DivOfTheSmallestByMinusOneWraps",
     "",
     "mov %0,-2147483647\ndec %0\nmov %1,%0\ndiv %0,-1\nmod %1,-1\n=%0\n=%1\n",
     {N("-2147483648"), N("0")}},
    {"IncDec", "", "inc %0\ninc %0\ndec %1\n=%0\n=%1\n", {N("2"), N("-1")}},
    {"RndOfOneIsZero", "", "mov %0,9\nrnd %0,1\n=%0\n", {N("0")}},
    {"Rnd2OfAOneValueRange", "", "rnd2 %0,5,5\nrnd2 %1,-3,-3\n=%0\n=%1\n", {N("5"), N("-3")}},
    {"Sin",
     "",
     "sin %0,30\nsin %1,-30\nsin %2,90\n=%0\n=%1\n=%2\n",
     {N("500"), N("-500"), N("1000")}},
    {"Cos",
     "",
     "cos %0,60\ncos %1,90\ncos %2,180\n=%0\n=%1\n=%2\n",
     {N("500"), N("0"), N("-1000")}},
    {"Tan",
     "",
     "tan %0,45\ntan %1,135\ntan %2,0\n=%0\n=%1\n=%2\n",
     {N("1000"), N("-1000"), N("0")}},
    // The engine's degree factor puts 90 degrees just past the pole.
    {"TanAtNinetySaturates", "", "tan %0,90\n=%0\n", {N("-2147483648")}},
};

// Mid takes a start counted from 0 and a length: a start that is negative or at or past the end
// gives an empty text, and a length that is too long is cut, so "abc",1,10 gives "bc". Atoi skips
// leading spaces, stops at the first character that is no digit and clamps at 2147483647. Split
// keeps the empty field between two adjacent separators and turns a field into a number when its
// target is a number variable, with "x" giving 0.
const ValueCase kStringCases[] = {
    {"Itoa", "", "itoa $0,-12\nitoa $1,0\n=$0\n=$1\n", {"=-12", "=0"}},
    {"Itoa2FullWidth", "", "itoa2 $0,-12\nitoa2 $1,305\n=$0\n=$1\n", {"=－１２", "=３０５"}},
    {"Atoi",
     "",
     "atoi %0,\"  -42abc\"\natoi %1,\"abc\"\natoi %2,\"+7\"\natoi %3,\"99999999999\"\n=%0\n=%"
     "1\n=%2\n=%3\n",
     {N("-42"), N("0"), N("7"), N("2147483647")}},
    {"LenCountsBytes",
     "",
     "len %0,\"ああ\"\nlen %1,\"\"\nlen %2,\"ab\"+\"c\"\n=%0\n=%1\n=%2\n",
     {N("4"), N("0"), N("3")}},
    {"Mid",
     "",
     "mid $0,\"abcdef\",2,3\nmid $1,\"abc\",5,1\nmid $2,\"abc\",1,10\nmid $3,\"abc\",0,0\nmid "
     "$4,\"abc\",-1,2\nmid $5,\"abc\",3,1\n=$0\n=$1\n=$2\n=$3\n=$4\n=$5\n",
     {"=cde", "=", "=bc", "=", "=", "="}},
    {"MidFromTheFirstByte", "", "mid $0,\"abcdef\",0,3\n=$0\n", {"=abc"}},
    {"SplitFields",
     "",
     "split \"a,b,,c\",\",\",$0,$1,$2,$3,%0\n=$0\n=$1\n=$2\n=$3\n=%0\n",
     {"=a", "=b", "=", "=c", N("0")}},
    {"SplitNumbers",
     "",
     "split \"10:-3:x\",\":\",%0,%1,%2\n=%0\n=%1\n=%2\n",
     {N("10"), N("-3"), N("0")}},
    {"SplitIgnoresExtraFields", "", "split \"a b c\",\" \",$0,$1\n=$0\n=$1\n", {"=a", "=b"}},
    // ソ and 表 end in the byte of "\": a two-byte character never matches.
    {"SplitKeepsTwoByteCharactersWhole",
     "",
     "split \"ソ\\表\",\"\\\",$0,$1\n=$0\n=$1\n",
     {"=ソ", "=表"}},
    {"SplitnumIgnoresItsCount", "", "splitnum \"1,2\",\",\",5,%0,%1\n=%0\n=%1\n", {N("1"), N("2")}},
};

// Alias names ignore case, and a later alias may use an earlier one: five+2 makes 7. In
// IntlimitClampsAfterAssignments atoi leaves 25 in %3 unclamped; the inc of %4, a different
// variable, then brings %3 down to 10, so the clamp is not confined to the variable being changed.
// Getreg starts from "x" so that the empty result proves an assignment took place.
const ValueCase kHostAndDeclarationCases[] = {
    {"Getversion", "", "getversion %0\n=%0\n", {N("282")}},
    {"GetversionTargetIsAnExpression", "", "getversion %[1+2]\n=%3\n", {N("282")}},
    {"GetregIsEmpty", "", "mov $0,\"x\"\ngetreg $0,\"Software\\Tarv\",\"Path\"\n=$0\n", {"="}},
    {"Numalias",
     "numalias five,5\nnumalias sum,five+2\n",
     "mov %0,FIVE\nmov %1,sum\n=%0\n=%1\n",
     {N("5"), N("7")}},
    {"Stralias", "stralias bg,\"背景\"+\".bmp\"\n", "mov $0,bg\n=$0\n", {"=背景.bmp"}},
    {"IntlimitClampsAfterAssignments",
     "intlimit 3,0,10\n",
     "mov %3,25\n=%3\nmov %3,-4\n=%3\natoi %3,\"25\"\n=%3\ninc %4\n=%3\n",
     {N("10"), N("0"), N("25"), N("10")}},
    {"IntlimitOfMinusOneRemovesLimits",
     "intlimit 3,0,10\nintlimit 3,0,-1\n",
     "mov %3,25\n=%3\n",
     {N("25")}},
};

// GoogleTest builds the test name from the prefix and the row's name, as in
// Assignment/VariableCommandValues.ShowTheExpectedValues/MovNumber. Row names must therefore be
// unique within their table and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Assignment, VariableCommandValues, ::testing::ValuesIn(kAssignmentCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Arithmetic, VariableCommandValues, ::testing::ValuesIn(kArithmeticCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Strings, VariableCommandValues, ::testing::ValuesIn(kStringCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(HostAndDeclarations, VariableCommandValues,
                         ::testing::ValuesIn(kHostAndDeclarationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The story is written without its final newline, which the test adds. For an error in the
// definition block the story is empty. Title and text are the first two lines of the report.
struct ErrorCase {
  const char* name;
  const char* definitions;
  const char* story;
  const char* title;
  const char* text;
};

class VariableCommandErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(VariableCommandErrors, EndTheRunWithTheReport) {
  const ErrorCase& c = GetParam();
  TestTitle title;
  // The line "=%0" after the failing command is a tripwire: if the run went on past the error, the
  // text log would no longer be empty.
  title.Script(StoryScript(c.definitions, std::string(c.story) + "\n=%0\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  // Only the start is compared, because the report may continue after it. ErrorStart ends in a
  // blank line, so the message itself must still match to its last character.
  EXPECT_TRUE(StartsWith(r.stderrText, ErrorStart(c.title, c.text))) << r.stderrText;
  EXPECT_TRUE(r.textLog.empty());
}

constexpr const char* kSyntax = "構文エラー";

// Each row passes the wrong kind of variable, or none, where a command wants its target. The mov10
// row gives one value instead of ten and is still reported for its target, so the target is
// checked first. Texts are compared byte for byte, including the name itoa in the itoa2 row.
const ErrorCase kFirstArgumentErrors[] = {
    {"Mov", "", "mov 5,1", kSyntax, "movの第一引数は数字／文字変数／配列です。"},
    {"Mov3", "", "mov3 $0,1,2,3", kSyntax, "mov3の第一引数は数字変数です。"},
    {"Mov10", "", "mov10 ?0,1", kSyntax, "mov10の第一引数は数字変数です。"},
    {"Movl", "", "movl %0,1", "エラー", "movlの第一引数は?数字です。"},
    {"Add", "", "add 1,2", kSyntax, "addの第一引数は数字／文字変数です。"},
    {"Sub", "", "sub $0,1", kSyntax, "subの第一引数は数字変数です。"},
    {"Mul", "", "mul $0,1", kSyntax, "mulの第一引数は数字変数です。"},
    {"Div", "", "div $0,1", kSyntax, "divの第一引数は数字変数です。"},
    {"Mod", "", "mod $0,1", kSyntax, "modの第一引数は数字変数です。"},
    {"Inc", "", "inc $0", kSyntax, "incの引数は数字変数です。"},
    {"Dec", "", "dec 0", kSyntax, "decの引数は数字変数です。"},
    {"Rnd", "", "rnd $0,5", kSyntax, "rndの第一引数は数字変数です。"},
    {"Rnd2", "", "rnd2 $0,1,5", kSyntax, "rnd2の第一引数は数字変数です。"},
    {"Sin", "", "sin $0,5", kSyntax, "sinの第一引数は数字変数です。"},
    {"Cos", "", "cos $0,5", kSyntax, "cosの第一引数は数字変数です。"},
    {"Tan", "", "tan $0,5", kSyntax, "tanの第一引数は数字変数です。"},
    {"Itoa", "", "itoa %0,5", kSyntax, "itoaの第一引数は文字変数です。"},
    {"Itoa2", "", "itoa2 %0,5", kSyntax, "itoaの第一引数は文字変数です。"},
    {"Atoi", "", "atoi $0,\"5\"", kSyntax, "atoiの第一引数は数字変数です。"},
    {"Len", "", "len $0,\"5\"", kSyntax, "lenの第一引数は数字変数です。"},
    {"Mid", "", "mid %0,\"abc\",0,1", kSyntax, "midの第一引数は文字変数です。"},
    {"DateFirst", "", "date $0,%1,%2", kSyntax, "dateの第一引数は数字変数です。"},
    {"DateSecond", "", "date %0,$1,%2", kSyntax, "dateの第ニ引数は数字変数です。"},
    {"DateThird", "", "date %0,%1,2", kSyntax, "dateの第三引数は数字変数です。"},
    {"TimeFirst", "", "time $0,%1,%2", kSyntax, "timeの第一引数は数字変数です。"},
    {"TimeSecond", "", "time %0,1,%2", kSyntax, "timeの第ニ引数は数字変数です。"},
    {"TimeThird", "", "time %0,%1,$2", kSyntax, "timeの第三引数は数字変数です。"},
    {"Getversion", "", "getversion $0", kSyntax, "getversionの第一引数は数字変数です。"},
    {"Getreg", "", "getreg %0,\"a\",\"b\"", kSyntax, "getregの第一引数は文字変数です。"},
    {"Getini", "", "getini %0,\"a.ini\",\"b\",\"c\"", kSyntax, "getiniの第一引数は文字変数です。"},
    {"Dim", "dim %0[3]\n", "", "エラー", "Dim文の第一引数は~数字です。"},
};

// These rows have well-formed targets but bad values, or bad declarations. Mov3 from %4094 needs
// variables 4094, 4095 and 4096, and the report names the last. Bounds are highest indices, so
// [99999][99999] asks for 100000 * 100000 elements. The many-dimensions row uses bounds of 1 to
// stay under the element limit: even 2^21 is only 2097152. ModByZero divides by %1, which was
// never set and is 0.
const ErrorCase kValueErrors[] = {
    {"AddTextToANumber", "", "add %0,\"x\"", kSyntax, "数字がくるべきところに数字がありません。"},
    {"DivByZero", "", "mov %0,4\ndiv %0,0", "０除算エラー", "０で除算しました。"},
    {"ModByZero", "", "mov %0,4\nmod %0,%1", "０除算エラー", "０で剰余演算しました。"},
    {"RndOfZero", "", "rnd %0,0", "パラメータエラー", "rndの範囲0は1以上で指定してください。"},
    {"RndOfANegativeRange", "", "rnd %0,-5", "パラメータエラー",
     "rndの範囲-5は1以上で指定してください。"},
    {"Rnd2WithLowAboveHigh", "", "rnd2 %0,5,4", "パラメータエラー",
     "rnd2の下限5が上限4を超えています。"},
    {"SplitSeparatorEmpty", "", "split \"a,b\",\"\",$0", "エラー", "splitの分割文字は一文字です"},
    {"SplitSeparatorTooLong", "", "split \"a,b\",\",,\",$0", "エラー",
     "splitの分割文字は一文字です"},
    {"SplitTargetNotAVariable", "", "split \"a,b\",\",\",$0,?1", "エラー",
     "splitに指定できるのは数字変数か文字変数です（配列は現在のところ不可）"},
    {"SplitnumSeparator", "", "splitnum \"a,b\",\"\",2,$0", "エラー",
     "splitの分割文字は一文字です"},
    {"Mov3PastTheLastVariable", "", "mov3 %4094,1,2,3", "エラー",
     "変数の番号4096が0から4095の範囲にありません。"},
    {"DateTargetOutOfRange", "", "date %5000,%1,%2", "エラー",
     "変数の番号5000が0から4095の範囲にありません。"},
    {"DimTwice", "dim ?1[2]\ndim ?1[3]\n", "", "エラー", "配列変数の二重宣言です。"},
    {"DimWithoutClosingBracket", "dim ?1[2\n", "", "エラー", "配列変数指定が間違っています。"},
    {"DimNegativeBound", "dim ?1[-1]\n", "", "エラー", "配列の添字の最大値-1が負の数です。"},
    {"DimTooLarge", "dim ?1[99999][99999]\n", "", "エラー",
     "配列が大きすぎます（要素は16777216個まで）。"},
    {"DimTooManyDimensions",
     "dim ?1[1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1]\n", "", "エラー",
     "配列の次元は20までです。"},
    {"NumaliasTwice", "numalias x,1\nnumalias X,2\n", "", "エラー",
     "数字エイリアスxが二重定義されています。"},
    {"StraliasTwice", "stralias name,\"a\"\nstralias name,\"b\"\n", "", "エラー",
     "文字列エイリアスnameが二重定義されています。"},
};

INSTANTIATE_TEST_SUITE_P(FirstArgument, VariableCommandErrors,
                         ::testing::ValuesIn(kFirstArgumentErrors),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Values, VariableCommandErrors, ::testing::ValuesIn(kValueErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VariableCommandLimits, TenThousandAliasesOfEachKindAndNoMore) {
  for (const char* kind : {"numalias", "stralias"}) {
    std::string definitions;
    std::string value = std::string(kind) == "numalias" ? "1" : "\"v\"";
    // The loop includes 10000, so it defines 10001 aliases, a0 to a10000: one more than fits.
    for (int i = 0; i <= 10000; ++i) {
      definitions += std::string(kind) + " a" + std::to_string(i) + "," + value + "\n";
    }
    TestTitle title;
    title.Script(StoryScript(definitions, ""));
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1);
    std::string text = std::string(kind) == "numalias" ? "数字エイリアスが多すぎます。"
                                                       : "文字列エイリアスが多すぎます。";
    EXPECT_TRUE(StartsWith(r.stderrText, ErrorStart("エラー", text))) << r.stderrText;
    EXPECT_NE(r.stderrText.find("0.txt line:10002"), std::string::npos) << r.stderrText;
  }
}

// Checks only that each drawn value is an allowed one, not that every value turns up, so the test
// cannot fail by chance.
TEST(VariableCommandRandom, DrawsStayInTheirRanges) {
  std::string story;
  for (int i = 0; i < 20; ++i) story += "rnd %0,7\n=%0\nrnd2 %1,-2,2\n=%1\n";
  TestTitle title;
  title.Script(StoryScript("", story));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  // Twenty rounds log two lines each. This must be an ASSERT, because the loop below tells the two
  // commands apart by position.
  ASSERT_EQ(r.textLog.size(), 40u);
  std::vector<std::string> rnd, rnd2;
  // rnd with 7 may give 0 to 6, and rnd2 with -2 and 2 may give both ends as well.
  for (int v = 0; v < 7; ++v) rnd.push_back(N(std::to_string(v).c_str()));
  for (int v = -2; v <= 2; ++v) rnd2.push_back(N(std::to_string(v).c_str()));
  for (size_t i = 0; i < r.textLog.size(); ++i) {
    const std::vector<std::string>& allowed = i % 2 == 0 ? rnd : rnd2;
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), r.textLog[i]), allowed.end())
        << r.textLog[i];
  }
}

// Gives the current local time as the text lines a script would show. Going through atoi drops
// leading zeros: "08" becomes 8 and then "=８", as a number variable shows it.
std::vector<std::string> LocalFields(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  std::vector<std::string> fields;
  // strtok writes terminators into text, which is why the buffer is a local array; the fields are
  // built from the pieces before it goes away.
  for (char* part = std::strtok(text, " "); part; part = std::strtok(nullptr, " ")) {
    fields.push_back(N(std::to_string(std::atoi(part)).c_str()));
  }
  return fields;
}

TEST(VariableCommandClock, DateAndTimeAreTheLocalOnes) {
  struct Case {
    const char* story;
    const char* format;
  };
  // The second target of date, %[1+1], is variable 2, so both stories fill %1 to %3. The time
  // format stops at the minute, since seconds could change while the title runs.
  for (Case c : {Case{"date %1,%[1+1],%3\n", "%y %m %d"}, Case{"time %1,%2,%3\n", "%H %M"}}) {
    TestTitle title;
    title.Script(StoryScript("", std::string(c.story) + "=%1\n=%2\n=%3\n"));
    // The clock is read on both sides of the run. If a minute or a day ends in between, the
    // script's values match one of the two readings, provided no second change falls within the
    // run.
    std::vector<std::string> before = LocalFields(c.format);
    RunResult r = title.Run();
    std::vector<std::string> after = LocalFields(c.format);
    ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
    ASSERT_EQ(r.textLog.size(), 3u);
    // Keeps as many lines as the format has fields: three for date, two for time, where the
    // seconds line is dropped. The ASSERT on three lines keeps the end iterator in range.
    std::vector<std::string> shown(r.textLog.begin(), r.textLog.begin() + before.size());
    EXPECT_TRUE(shown == before || shown == after) << c.story << r.textLog[0];
  }
}

}  // namespace
}  // namespace tarv::testing
