// The script errors of the control-flow commands: stack mismatches and
// overflows, format errors, each with its location and excerpt.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Runs small broken scripts through the real program and compares everything it writes to stderr.
// Each table row becomes one test: its script is written into a fresh title, the program runs, and
// the exit status and the text are checked. The expected text is an error title, a message, the
// file and line, and an excerpt with up to two earlier lines. Rows share their opening script
// lines and the matching excerpt through two macros, so those two must change together.
struct ErrorCase {
  const char* name;
  const char* script;
  const char* expected_stderr;
};

// Names the case in test output.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

// The fixture holds no state; every case builds its own TestTitle, so no variables or files pass
// from one case to the next.
class ControlFlowErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ControlFlowErrors, ReportTitleTextAndExcerpt) {
  TestTitle title;
  // The script pointer comes from a string literal in the table and stays valid for the whole run.
  title.Script(GetParam().script);
  RunResult r = title.Run();
  // All rows expect status 1, even the testfunc one, whose output has no error title.
  EXPECT_EQ(r.exitStatus, 1);
  // The whole text has to match, blank lines and final newline included, so any additional output
  // on stderr fails the case.
  EXPECT_EQ(r.stderrText, GetParam().expected_stderr);
}

#define STORY "*define\ngame\n*start\n"
#define AT4 "\n\n0.txt line:4\n\n|game\n|*start\n>"

const ErrorCase kErrorCases[] = {
    {"GosubOverflow", STORY "*l\ngosub *l\n",
     "スタックエラー\ngosub文のせいでスタックが溢れました。\n\n0.txt "
     "line:5\n\n|*start\n|*l\n>gosub "
     "\n"},
    {"ReturnWithoutGosub", STORY "return\n",
     "スタックエラー\nreturnとgosub文が正しく対応していません。" AT4 "return\n"},
    {"ReturnWithALabelWithoutGosub", STORY "return *start\n",
     "スタックエラー\nreturnとgosub文が正しく対応していません。" AT4 "return \n"},
    {"ReturnFromInsideFor", STORY "gosub *s\n*s\nfor %0=1 to 2\nreturn\n",
     "スタックエラー\nおそらくfor文中からreturnしています。for文中からreturnでループの外に出ないよ"
     "うにしてください。\n\n0.txt line:7\n\n|*s\n|for %0=1 to 2\n>return\n"},
    {"NoreturnWithoutGosub", STORY "noreturn\n",
     "スタックエラー\nnoreturnとgosub文が正しく対応していません。" AT4 "noreturn\n"},
    {"JumpfWithoutMark", STORY "jumpf\n",
     "エラー\njumpf命令が~を見つけられませんでした。" AT4 "jumpf\n"},
    {"JumpbWithoutMark", STORY "jumpb\n~\n",
     "エラー\njumpb命令が~を見つけられませんでした。" AT4 "jumpb\n"},
    {"SkipAboveTheSecondLine", "*define\nskip -1\n",
     "構文エラー\nSKIPがスクリプトの範囲を飛び出しました。\n\n0.txt line:2\n*define\n>skip -1\n"},
    {"SkipAboveTheFirstLine", "*define skip -1\n",
     "構文エラー\nSKIPがスクリプトの範囲を飛び出しました。\n\n0.txt line:1\n*define skip -1\n"},
    {"SkipBelowTheScript", STORY "skip 1000\n",
     "構文エラー\nSKIPがスクリプトの範囲を飛び出しました。" AT4 "skip 1000\n"},
    {"ForWithoutPercent", STORY "for 0=1 to 2\n",
     "構文エラー\nfor文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。" AT4
     "for \n"},
    {"ForWithoutEquals", STORY "for %0 1 to 2\n",
     "構文エラー\nfor文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。" AT4
     "for %0 \n"},
    {"ForWithoutTo", STORY "for %0=1 too 2\n",
     "構文エラー\nfor文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。" AT4
     "for %0=1 too \n"},
    {"ForWithMisspelledStep", STORY "for %0=1 to 2 stap 1\n",
     "構文エラー\nfor文の書式が違います。for %変数番号=数字 to 数字 (step 数字)です。" AT4
     "for %0=1 to 2 stap \n"},
    {"ForVariableOutOfRange", STORY "for %5000=1 to 2\n",
     "エラー\n変数の番号5000が0から4095の範囲にありません。" AT4 "for %5000\n"},
    {"ForOverflow", STORY "*l\nfor %0=1 to 2\ngoto *l\n",
     "スタックエラー\nfor文のせいでスタックが溢れました。\n\n0.txt line:5\n\n|*start\n|*l\n>for "
     "\n"},
    {"NextWithoutFor", STORY "next\n",
     "スタックエラー\nnext文とfor文が正しく対応していません。" AT4 "next\n"},
    {"NextInASubroutine", STORY "for %0=1 to 2\ngosub *s\n*s\nnext\n",
     "スタックエラー\nnext文とfor文が正しく対応していません。\n\n0.txt line:7\n\n|gosub *s\n|*s\n>"
     "next\n"},
    {"BreakWithoutFor", STORY "break\n",
     "スタックエラー\nbreak文とfor文が正しく対応していません。" AT4 "break\n"},
    {"BreakInASubroutine", STORY "for %0=1 to 2\ngosub *s\n*s\nbreak *start\n",
     "スタックエラー\nbreak文とfor文が正しく対応していません。\n\n0.txt line:7\n\n|gosub *s\n|*s\n>"
     "break \n"},
    {"CmpFirstArgument", STORY "cmp $0,\"a\",\"b\"\n",
     "構文エラー\ncmpの第一引数は数字変数です。" AT4 "cmp \n"},
    {"LabelexistFirstArgument", STORY "labelexist $0,*start\n",
     "エラー\nlabelexistの第一引数は数字変数です。" AT4 "labelexist \n"},
    {"GetretFirstArgument", STORY "getret 5\n",
     "構文エラー\ngetretの第一引数は数字／文字変数／配列です。" AT4 "getret \n"},
    {"TestfuncEndsTheRun", STORY "testfunc\n", "0 0\n0 0" AT4 "testfunc\n"},
    {"IfWithoutCondition", STORY "if\n",
     "構文エラー\n数字がくるべきところに数字がありません。" AT4 "if\n"},
    {"TablegotoBeyondTheList", STORY "tablegoto 2, *a, *b\n*a\n*b\n",
     "構文エラー\nコンマが必要なところにコンマが有りません。" AT4 "tablegoto 2, *a, *b\n"},
    {"DefsubWithUnderscore", "*define\ndefsub _abc\ngame\n",
     "エラー\ndefsubサブルーチンの一文字目に_は使えません。\n\n0.txt line:2\n*define\n>defsub "
     "_abc\n"},
    {"DefsubInTheStory", STORY "defsub abc\n",
     "構文エラー\n不正な命令\"defsub\"です。" AT4 "defsub \n"},
    {"TextgosubInTheStory", STORY "textgosub *start\n",
     "構文エラー\n不正な命令\"textgosub\"です。" AT4 "textgosub \n"},
    {"GetparamBadTarget", "*define\ndefsub f\ngame\n*start\nf 5\nend\n*f\ngetparam x\n",
     "エラー\ngetparam指定が間違っています。\n\n0.txt line:8\n\n|end\n|*f\n>getparam \n"},
    {"GetparamLetterWithoutPercent", "*define\ndefsub f\ngame\n*start\nf 5\nend\n*f\ngetparam i0\n",
     "エラー\ngetparam指定が間違っています。\n\n0.txt line:8\n\n|end\n|*f\n>getparam i\n"},
    // Errors in an argument point at the caller's line.
    {"GetparamReferenceNeedsANumericVariable",
     "*define\ndefsub f\ngame\n*start\nf 5\nend\n*f\ngetparam i%0\n",
     "エラー\n数字変数があるべきところで数字変数がありません\n\n0.txt line:5\n\n|game\n|*start\n>f "
     "\n"},
    {"GetparamReferenceNeedsAStringVariable",
     "*define\ndefsub f\ngame\n*start\nf %1\nend\n*f\ngetparam s%0\n",
     "エラー\n文字変数があるべきところで数字変数がありません\n\n0.txt line:5\n\n|game\n|*start\n>f "
     "\n"},
    {"GetparamMoreTargetsThanArguments",
     "*define\ndefsub f\ngame\n*start\nf 1\nend\n*f\ngetparam %0,%1\n",
     "構文エラー\nコンマが必要なところにコンマが有りません。\n\n0.txt line:5\n\n|game\n|*start\n>f "
     "1\n"},
    {"GetparamOutsideAUserCommand", STORY "getparam %0\n",
     "スタックエラー\ngetparamに対応するサブルーチン呼び出しがありません。" AT4 "getparam \n"},
    {"GetparamInsideALoop",
     "*define\ndefsub f\ngame\n*start\nf 1\nend\n*f\nfor %0=1 to 2\ngetparam %1\n",
     "スタックエラー\ngetparamに対応するサブルーチン呼び出しがありません。\n\n0.txt "
     "line:9\n\n|*f\n|for %0=1 to 2\n>getparam \n"},
    {"GettagBadTarget", STORY "gosub *s\n*s\ngettag x\n",
     "エラー\ngettag指定が間違っています。\n\n0.txt line:6\n\n|gosub *s\n|*s\n>gettag \n"},
    {"GettagOutsideACall", STORY "gettag $0\n",
     "スタックエラー\ngettagに対応するサブルーチン呼び出しがありません。" AT4 "gettag \n"},
    {"UserCommandOverflow", "*define\ndefsub f\ngame\n*start\n*f\nf\n",
     "スタックエラー\ndefsub文のせいでスタックが溢れました。\n\n0.txt "
     "line:6\n\n|*start\n|*f\n>f\n"},
};

#undef AT4
#undef STORY

// The case name becomes the last part of the test name, so it must be unique in the table and use
// only letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Cases, ControlFlowErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
