// The text display with the script's routines and colour commands:
// textgosub at "@" and "\", clickstr waits under textgosub, and the colours
// set by textcolor, setcolor and linkcolor.
#include <gtest/gtest.h>

#include "shell/platform/encoding.h"
#include "tests/text/text_fixture.h"

namespace tarv::testing {
namespace {

const char* kWindow = "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n";

std::string Title(const std::string& define, const std::string& story,
                  const std::string& routines = "") {
  return FontHeader() + kWindow + define + "game\n*start\n" + story + "definereset\n" + routines;
}

const char* kCountingRoutine = "*tg\nadd %50,1\nmov %61,%60\nispage %60\ntexec\nreturn\n";

TEST(TextHooks, TextgosubReplacesTheWaits) {
  TextRun run;
  run.Run(Title("textgosub *tg\n", "あい@う\\\n", kCountingRoutine));
  const auto& v = run.state.values.numVars;
  EXPECT_EQ(v[50], 2);
  EXPECT_EQ(v[61], 0);  // entered at "@"
  EXPECT_EQ(v[60], 1);  // then at "\"
  EXPECT_TRUE(run.platform.waitStarts.empty());
  // texec at the page end cleared the page.
  EXPECT_EQ(run.state.text.cursorColumn, 0);
  EXPECT_EQ(run.state.text.cursorLine, 0);
  EXPECT_EQ(run.InkIn(0, 0, 640, 480), 0u);
}

TEST(TextHooks, ClickstrUnderTextgosubReadsTheRestAgain) {
  TextRun run;
  run.Run(Title("textgosub *tg\nclickstr \"。\",0\n", "あ。い@\n", kCountingRoutine));
  EXPECT_EQ(run.state.values.numVars[50], 2);
  // "い" drawn once, after "あ。".
  EXPECT_GT(run.InkIn(10 + 2 * 26, 20, 10 + 3 * 26, 44), 0u);
  EXPECT_EQ(run.InkIn(10 + 3 * 26, 20, 640, 44), 0u);
}

TEST(TextHooks, TextgosubStackOverflowIsAStackError) {
  TextRun run;
  EXPECT_EXIT(
      {
        run.afterReset = [](EngineState& s) { s.control.callStack.depth = 1000; };
        run.Run(Title("textgosub *tg\n", "あ@\n", kCountingRoutine));
      },
      ::testing::ExitedWithCode(1), "textgosub");
}

struct ColourCase {
  const char* name;
  const char* define;
  const char* text;
  uint32_t pixel;  // at the centre of the first cell
};

class TextColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(TextColours, GlyphTakesTheColour) {
  TextRun run;
  run.Run(Title(GetParam().define, std::string(GetParam().text) + "\n"));
  EXPECT_EQ(run.PixelAt(22, 32), GetParam().pixel);
}

const ColourCase kColourCases[] = {
    {"DefaultWhite", "", "■", 0xFFFFFF},
    {"Textcolor", "", "textcolor #00ff00\n■", 0x00FF00},
    {"ColourSlot", "setcolor 3,#0000ff\n", "&3■", 0x0000FF},
    {"LinkColour", "linkcolor #ff00ff,#000000\n", "<■>", 0xFF00FF},
    {"InlineHex", "", "#123456■", 0x123456},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextColours, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
