// The errors of the extended sprite, drawing and query commands end the run
// with their report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Runs a tiny title for each case, with one faulty command after *start, and checks that the run
// stops with exit status 1 and the expected report on stderr. The cases in the table below reach
// the test as its parameter.
struct ErrorCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  // Has to end in a line feed, because "end" is appended directly.
  const char* story;   // lines after *start
  const char* report;  // title, line feed, text
};

class OffscreenErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(OffscreenErrors, EndTheRunWithTheReport) {
  const ErrorCase& c = GetParam();
  TestTitle title;
  title.Script(std::string("*define\ngame\n*start\n") + c.story + "end\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  // Only the start is compared; the added line feed makes sure the message text ends there.
  EXPECT_THAT(r.stderrText, ::testing::StartsWith(std::string(c.report) + "\n")) << r.stderrText;
}

// Numbers such as 256 and 1000 lie outside the sprite range, while msp2 3 and amsp2 0 name valid
// sprites that hold no picture.
const ErrorCase kErrors[] = {
    {"Lsp2PastTheLastSprite", "lsp2 256,\"a.bmp\",0,0,100,100,0\n",
     "エラー\n定義されていないスプライト256を使おうとしました。"},
    {"Lsph2BelowTheFirstSprite", "lsph2 -1,\"a.bmp\",0,0,100,100,0\n",
     "エラー\n定義されていないスプライト-1を使おうとしました。"},
    {"Msp2OfAnEmptySprite", "msp2 3,1,1,0,0,0\n",
     "エラー\n定義されていないスプライト3を使おうとしました。"},
    {"Amsp2OfAnEmptySprite", "amsp2 0,1,1,100,100,0\n",
     "エラー\n定義されていないスプライト0を使おうとしました。"},
    {"Vsp2PastTheLastSprite", "vsp2 300,1\n",
     "エラー\n定義されていないスプライト300を使おうとしました。"},
    {"Csp2PastTheLastSprite", "csp2 256\n",
     "エラー\n定義されていないスプライト256を使おうとしました。"},
    {"DrawspPastTheLastSprite", "drawsp 1000,0,255,0,0\n",
     "エラー\n定義されていないスプライト1000を使おうとしました。"},
    {"Drawsp2PastTheLastSprite", "drawsp2 1000,0,255,0,0,100,100,0\n",
     "エラー\n定義されていないスプライト1000を使おうとしました。"},
    {"GetwindowsizeFirstTarget", "getwindowsize 5,%1\n",
     "構文エラー\ngetwindowsizeの第一引数は数字変数です。"},
    {"GetwindowsizeSecondTarget", "getwindowsize %1,$2\n",
     "構文エラー\ngetwindowsizeの第二引数は数字変数です。"},
};

INSTANTIATE_TEST_SUITE_P(Cases, OffscreenErrors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
