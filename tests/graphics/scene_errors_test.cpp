// The errors of the scene and effect commands end the run with their report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// The define and story strings are pasted into a script, so each line in them must end with a line
// feed; an empty string adds no line.
struct ErrorCase {
  const char* name;
  const char* define;  // definition block lines
  const char* story;   // lines after *start
  const char* report;  // title, line feed, text
};

class SceneErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(SceneErrors, EndTheRunWithTheReport) {
  const ErrorCase& c = GetParam();
  TestTitle title;
  // The failing command may stand in either block. If it raised no error, the script would run on
  // to its closing end.
  title.Script(std::string("*define\n") + c.define + "game\n*start\n" + c.story + "end\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  // The added line feed makes the report match to the end of its line, so a longer message does
  // not pass. Whatever follows that line is left open.
  EXPECT_THAT(r.stderrText, ::testing::StartsWith(std::string(c.report) + "\n")) << r.stderrText;
}

// Several rows sit on a limit: effect 1 is just below the first number allowed, print 256 just
// past the last, and sprite 1000 just past slot 999. Number 256 must give the same report as an
// undefined number inside the table, such as 7. The rows for the get commands pass a plain number
// or a string variable where a number variable has to receive the result.
const ErrorCase kErrors[] = {
    {"UndefinedEffect", "", "print 7\n", "エラー\n未定義のエフェクトを使いました"},
    {"MaskEffectWithoutMask", "", "print 15,100\n",
     "エラー\nエフェクトの三番目の画像指定がありません。"},
    {"UnknownEffectType", "effect 5,33,100\n", "print 5\n",
     "エラー\n不正なエフェクト番号です。EFFECT命令をチェックしてください。"},
    {"EffectNumberOutOfRange", "effect 1,2,100\n", "",
     "パラメータエラー\neffect命令の第一パラメータは2～255です。"},
    {"EffectNumberPastTheTable", "", "print 256\n", "エラー\n未定義のエフェクトを使いました"},
    {"PluginEffectWithoutLibrary", "", "print 99,100,\"fx.dll/abc\"\n",
     "エラー\nエフェクトに指定したDLLが不正です"},
    {"HumanzOutOfRange", "humanz 1000\n", "", "エラー\nhumanz指定が範囲外です。"},
    {"MoveOfAnEmptySprite", "", "msp 3,1,1\n",
     "エラー\n定義されていないスプライト3を使おうとしました。"},
    {"SpriteNumberOutOfRange", "", "vsp 1000,1\n",
     "エラー\n定義されていないスプライト1000を使おうとしました。"},
    {"GeteffectspeedTarget", "", "geteffectspeed 5\n",
     "構文エラー\ngeteffectspeedの第一引数は数字変数です。"},
    {"GetspsizeSecondTarget", "", "getspsize 0,5,%1\n",
     "構文エラー\ngetspsizeの第ニ引数は数字変数です。"},
    {"GetspsizeThirdTarget", "", "getspsize 0,%1,5\n",
     "構文エラー\ngetspsizeの第三引数は数字変数です。"},
    {"GetspsizeFourthTarget", "", "getspsize 0,%1,%2,$3\n",
     "構文エラー\ngetspsizeの第四引数は数字変数です。"},
    {"GetspmodeTarget", "", "getspmode $1,0\n", "構文エラー\ngetspmodeの第一引数は数字変数です。"},
    {"MonocroWord", "", "monocro red\n",
     "構文エラー\nmonocro命令の次は#rrggbbで色指定、もしくは、offでモノクロ指定を解除、です。"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SceneErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
