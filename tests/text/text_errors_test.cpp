// Script errors of the text window and the text display.
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Each row becomes one run of a generated title, with its define text placed in the definition
// block and its story text after *start. The run must exit with status 1 and carry the row's
// message on standard error. A separate test at the end holds the passing side of the right-edge
// limit.
struct ErrorCase {
  const char* name;
  const char* define;
  const char* story;
  const char* message;  // part of standard error
};

class TextErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TextErrors, EndTheRunWithTheMessage) {
  TestTitle title;
  // "game" is appended directly, so a non-empty define text must end with a newline; story text
  // needs none.
  title.Script(std::string("*define\n") + GetParam().define + "game\n*start\n" + GetParam().story +
               "\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find(GetParam().message), std::string::npos) << r.stderrText;
}

// A window rectangle ending at x 100: glyph boxes at 10, 36, 62, 88.
const char* kSmall = "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,100,100\n";
// x2 = 86: the third glyph's right edge (62 + 24) touches it.
const char* kTouching = "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,86,100\n";
// Two lines per page: a third would end at y 20 + 2 * 28 + 24 = 100, well inside 479, so the line
// count is the limit reached.
const char* kTwoLines = "setwindow 10,20,20,2,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n";

// With kSmall the fourth glyph would end at 88 + 24 = 112, past 100, long before the 20 columns
// run out.
const ErrorCase kErrorCases[] = {
    {"GlyphLeavesTheWindow", kSmall, "あいうえ", "文字がウィンドウからはみ出ました"},
    {"GlyphTouchingTheRightEdge", kTouching, "あいう", "文字がウィンドウからはみ出ました"},
    {"CursorFarOutside", "", "locate 100000000,0\nあ", "文字がウィンドウからはみ出ました"},
    {"PageOverflows", kTwoLines, "あ\nい\nう", "文字が枠をはみ出してしまいました。"},
    {"TextWhileTextmodeIsOff", "", "textmode 0\nあ",
     "textmodeが非表示設定なのに文字を書こうとしました。"},
    {"SlashInsideTheLine", "", "あ/い", "表示文中の、/の次は改行文字でなければなりません。"},
    {"MalformedAssignmentBlock", "", "あ{%x,1}", "表示文中の{}の指定が間違っています。"},
    {"SetcolorOutOfRange", "", "setcolor 256,#ffffff", "setcolorの番号は0-255です"},
    {"LinkcolorFirstNotAColour", "", "linkcolor 1,#ffffff",
     "linkcolor命令の第一引数はリンク部分の#カラー指定です。"},
    {"KinsokuNeedsOnOrOff", "", "kinsoku maybe", "kinsoku命令にはonかoffを指定してください。"},
    {"SpfontWordThatIsNotClear", "", "spfont cat", "spfontの引数は、文字列もしくはclearです。"},
    {"SetcursorNumber", "", "setcursor 2,\"c.bmp\",0,0",
     "カーソルは０（通常）と１（クリック消去用）です。"},
    {"SetwindowNegativeLines", "", "setwindow 10,20,20,-1,24,24,2,4,0,0,0,#ffffff,0,0,639,479",
     "setwindowの縦横文字数指定が間違っています。"},
};

// Row names become test names, so they must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextErrors, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextErrorsEdge, GlyphJustInsideTheRightEdgeIsDrawn) {
  TestTitle title;
  // x2 = 87 is one more than the third glyph's right edge, 62 + 24 = 86.
  title.Script(
      std::string("*define\n") +
      "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,87,100\ngame\n*start\nあいう\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
}

}  // namespace
}  // namespace tarv::testing
