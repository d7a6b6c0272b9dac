// Where characters land: cells, line breaks with kinsoku at the window
// edge, page ends, vertical text, ruby and text buttons.
#include <gtest/gtest.h>

#include "shell/platform/encoding.h"
#include "tests/text/text_fixture.h"

namespace tarv::testing {
namespace {

// A white-filter window of 20 columns and 10 lines, 24-pixel glyphs on a
// 26 x 28 grid at (10, 20), no bold, no shadow, instant text.
const char* kWindow = "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n";

std::string Story(const std::string& define, const std::string& story) {
  return FontHeader() + kWindow + define + "game\n*start\n" + story;
}

bool CellHasInk(const TextRun& run, int32_t column, int32_t line) {
  int32_t x = 10 + 26 * column, y = 20 + 28 * line;
  return run.InkIn(x, y, x + 24, y + 24) > 0;
}

// Which cells of the first `lines` lines have ink, as rows of "#" and ".".
std::vector<std::string> InkMap(const TextRun& run, int32_t lines) {
  std::vector<std::string> rows;
  for (int32_t l = 0; l < lines; ++l) {
    std::string row;
    for (int32_t c = 0; c < 20; ++c) row += CellHasInk(run, c, l) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(TextLayout, CellsOutsideTheGlyphsStayBlank) {
  TextRun run;
  run.Run(Story("", "あい\ndefinereset\n"));
  EXPECT_EQ(InkMap(run, 2),
            (std::vector<std::string>{"##..................", "...................."}));
  // Nothing between the cells' glyph boxes and the next line.
  EXPECT_EQ(run.InkIn(0, 0, 640, 20), 0u);
  EXPECT_EQ(run.InkIn(0, 44, 640, 480), 0u);
  EXPECT_EQ(run.InkIn(60, 20, 640, 44), 0u);
}

TEST(TextLayout, FullWidthGlyphFillsItsCell) {
  TextRun run;
  run.Run(Story("", "■\ndefinereset\n"));
  // The square's ink spans most of its 24 x 24 cell, centred, and nothing
  // lies beyond the cell.
  int32_t min_x = 99, max_x = -1, min_y = 99, max_y = -1;
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 24; ++x)
      if (run.PixelAt(10 + x, 20 + y) != 0) {
        min_x = std::min(min_x, x), max_x = std::max(max_x, x);
        min_y = std::min(min_y, y), max_y = std::max(max_y, y);
      }
  EXPECT_GE(max_x - min_x, 16);
  EXPECT_GE(max_y - min_y, 16);
  EXPECT_LE(std::abs((min_x + max_x) - 23), 3);
  EXPECT_LE(std::abs((min_y + max_y) - 23), 3);
  EXPECT_EQ(run.InkIn(34, 20, 640, 44), 0u);
}

struct BreakCase {
  const char* name;
  const char* text;
  std::vector<std::string> map;
};

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, FollowKinsoku) {
  TextRun run;
  run.Run(Story("", std::string(GetParam().text) + "\ndefinereset\n"));
  EXPECT_EQ(InkMap(run, 3), GetParam().map);
}

const BreakCase kBreakCases[] = {
    {"FullLineWraps",
     "あいうえおかきくけこさしすせそたちつてとな",
     {"####################", "#...................", "...................."}},
    {"OpeningBracketMovesDown",
     "あいうえおかきくけこさしすせそたちつて「と",
     {"###################.", "##..................", "...................."}},
    {"FullStopPullsItsCharacterDown",
     "あいうえおかきくけこさしすせそたちつてと。",
     {"###################.", "##..................", "...................."}},
    // 」 may not start a line, so て stays with it, and 「 may not end one.
    {"BracketedWordMovesWhole",
     "あいうえおかきくけこさしすせそたちつ「て」",
     {"##################..", "###.................", "...................."}},
    {"FullStopFitsTheLastCell",
     "あいうえおかきくけこさしすせそたちつて。",
     {"####################", "....................", "...................."}},
    {"EndOfChunkStartsANewLine",
     "あ\nい",
     {"#...................", "#...................", "...................."}},
    {"SlashContinuesTheLine",
     "あ/\nい",
     {"##..................", "....................", "...................."}},
    {"PageEndClearsThePage",
     "あいう\\え",
     {"#...................", "....................", "...................."}},
    {"TabsAndSpacesTakeNoCell",
     "あ\t い",
     {"##..................", "....................", "...................."}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LineBreaks, ::testing::ValuesIn(kBreakCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, KinsokuCommandTurnsTheRuleOff) {
  TextRun run;
  run.Run(Story("", "kinsoku off\nあいうえおかきくけこさしすせそたちつてと。\ndefinereset\n"));
  EXPECT_EQ(InkMap(run, 2),
            (std::vector<std::string>{"####################", "#..................."}));
}

TEST(TextLayout, PageEndCommitsThePage) {
  TextRun run;
  run.Run(Story("", "あい\\う\ndefinereset\n"));
  ASSERT_EQ(run.state.text.backlog.pages.size(), 1u);
  EXPECT_EQ(run.state.text.backlog.pages[0], shell::Sjis("あい"));
  EXPECT_EQ(run.state.text.backlog.current, shell::Sjis("う"));  // no new line after a page end
}

TEST(TextLayout, CursorFollowsTheText) {
  TextRun run;
  run.Run(Story("", "あいう/\ngetcursorpos %0,%1\ngetnextline %2,%3\ndefinereset\n"));
  const auto& v = run.state.values.numVars;
  EXPECT_EQ(v[0], 10 + 3 * 26);
  EXPECT_EQ(v[1], 20);
  EXPECT_EQ(v[2], 10);
  EXPECT_EQ(v[3], 20 + 28);
}

TEST(TextLayout, IndentAfterAWrap) {
  TextRun run;
  run.Run(Story("", "indent 2\nあいうえおかきくけこさしすせそたちつてとな\ndefinereset\n"));
  EXPECT_EQ(InkMap(run, 2)[1], "..#.................");
}

TEST(TextLayout, VerticalTextRunsDownFromTheRight) {
  TextRun run;
  run.Run(Story("", "tateyoko 1\nあい\nう\ndefinereset\n"));
  // Line 0 is the rightmost column of cells (column 19 of the grid).
  EXPECT_TRUE(CellHasInk(run, 19, 0));
  EXPECT_TRUE(CellHasInk(run, 19, 1));
  EXPECT_TRUE(CellHasInk(run, 18, 0));
  EXPECT_FALSE(CellHasInk(run, 0, 0));
}

TEST(TextLayout, TateyokoMidPageWaitsForTheNextPage) {
  TextRun run;
  run.Run(Story("", "あ/\ntateyoko 1\nい\\う\ndefinereset\n"));
  // "い" still runs horizontally; after the page end "う" is vertical.
  EXPECT_TRUE(CellHasInk(run, 19, 0));
  EXPECT_FALSE(CellHasInk(run, 0, 0));
  EXPECT_EQ(run.state.text.window.vertical, 1);
}

TEST(TextLayout, VerticalAlternateGlyphs) {
  // "ー" turns into a vertical bar in vertical text: its ink is taller than wide.
  TextRun run;
  run.Run(Story("", "tateyoko 1\nー\ndefinereset\n"));
  int32_t x0 = 10 + 19 * 26, y0 = 20;
  int32_t min_x = 99, max_x = -1, min_y = 99, max_y = -1;
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 24; ++x)
      if (run.PixelAt(x0 + x, y0 + y) > 0x404040) {
        min_x = std::min(min_x, x), max_x = std::max(max_x, x);
        min_y = std::min(min_y, y), max_y = std::max(max_y, y);
      }
  ASSERT_GE(max_x, 0);
  EXPECT_GT(max_y - min_y, 3 * (max_x - min_x));
}

TEST(TextLayout, HalfWidthCharactersLieOnTheirSideInVerticalText) {
  // "ll" in English mode: two tall thin letters, stacked and turned.
  TextRun run;
  run.Run(Story("english\n", "tateyoko 1\n>ll\ndefinereset\n"));
  int32_t x0 = 10 + 19 * 26, y0 = 20;
  int32_t min_x = 99, max_x = -1, min_y = 99, max_y = -1;
  for (int32_t y = 0; y < 24; ++y)
    for (int32_t x = 0; x < 24; ++x)
      if (run.PixelAt(x0 + x, y0 + y) > 0x404040) {
        min_x = std::min(min_x, x), max_x = std::max(max_x, x);
        min_y = std::min(min_y, y), max_y = std::max(max_y, y);
      }
  ASSERT_GE(max_x, 0);
  EXPECT_GT(max_x - min_x, 2 * (max_y - min_y) / 3);  // each "l" is wide, not tall
  EXPECT_GT(max_y - min_y, 8);                        // and the two sit one below the other
}

TEST(TextLayout, RubyReadingSitsAboveItsBase) {
  TextRun run;
  run.Run(Story("rubyon\n", "(漢字/かんじ)\ndefinereset\n"));
  // With ruby on the base moves down by advanceY - glyphHeight (4 pixels);
  // the reading (12-pixel glyphs) stands 12 pixels above it.
  EXPECT_GT(run.InkIn(10, 24, 62, 48), 0u);
  EXPECT_GT(run.InkIn(10, 12, 62, 24), 0u);
  EXPECT_EQ(run.InkIn(0, 0, 640, 12), 0u);
  EXPECT_EQ(run.state.text.backlog.current, shell::Sjis("(漢字/かんじ)\n"));
}

TEST(TextLayout, WideRubyShiftsItsBase) {
  TextRun run;
  // One base character, four reading characters of 12 pixels: excess 24,
  // the base moves right by 12 and one more cell is reserved.
  run.Run(Story("rubyon\n", "(字/あいうえ)い\ndefinereset\n"));
  EXPECT_EQ(run.InkIn(10, 24, 20, 48), 0u);
  EXPECT_GT(run.InkIn(22, 24, 46, 48), 0u);
  EXPECT_GT(run.InkIn(10 + 2 * 26, 24, 10 + 2 * 26 + 24, 48), 0u);
}

TEST(TextLayout, TextButtonsAreNumbered) {
  TextRun run;
  run.Run(Story("", "<5あい><う>\ndefinereset\n"));
  const auto& b = run.state.text.pageButtons;
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].number, 5);
  EXPECT_EQ(b[1].number, 6);
  EXPECT_EQ(b[0].left, 10);
  EXPECT_EQ(b[0].right, 10 + 2 * 26 - 1);
  EXPECT_EQ(b[0].text, shell::Sjis("あい"));
  EXPECT_EQ(b[1].left, 10 + 2 * 26);
}

TEST(TextLayout, NextPageButtonsStartAtTextbtnstart) {
  TextRun run;
  run.Run(Story("", "textbtnstart 3\n<7あ>\\<い>\ndefinereset\n"));
  ASSERT_EQ(run.state.text.pageButtons.size(), 1u);
  EXPECT_EQ(run.state.text.pageButtons[0].number, 3);
}

TEST(TextLayout, InlineColourAndButtonColour) {
  TextRun run;
  run.Run(Story("", "#ff0000■<■>\ndefinereset\n"));
  EXPECT_EQ(run.PixelAt(22, 32), 0xFF0000u);
  EXPECT_EQ(run.PixelAt(22 + 26, 32), 0xFFFF00u);  // the default link colour
}

TEST(TextLayout, RubyOverAButtonKeepsTheTextColour) {
  TextRun run;
  run.Run(Story("rubyon\n", "#ff0000<(■/■■)>\ndefinereset\n"));
  EXPECT_EQ(run.PixelAt(22, 36), 0xFFFF00u);  // the base in the link colour
  EXPECT_EQ(run.PixelAt(15, 18), 0xFF0000u);  // its reading in the text colour
}

TEST(TextLayout, AssignmentBlockSetsVariables) {
  TextRun run;
  run.Run(Story("", "あ{%5,-12 $3,名前}い\ndefinereset\n"));
  EXPECT_EQ(run.state.values.numVars[5], -12);
  EXPECT_EQ(run.state.values.strVars[3], shell::Sjis("名前"));
  EXPECT_EQ(InkMap(run, 1)[0], "##..................");
}

TEST(TextLayout, FontInMidPageAppliesFromTheNextPage) {
  TextRun run;
  std::string mincho = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf";
  run.Run(Story("", "あ/\nfont \"" + mincho + "\"\nい\ngetcursorpos %0,%1\ndefinereset\n"));
  EXPECT_NE(run.state.text.window.faceName, mincho);
  EXPECT_EQ(run.state.text.window.nextFaceName, mincho);
  TextRun next;
  next.Run(Story("", "あ/\nfont \"" + mincho + "\"\nい\\う\ndefinereset\n"));
  EXPECT_EQ(next.state.text.window.faceName, mincho);
}

TEST(TextLayout, TextclearEmptiesTheWindowAndCommitsThePage) {
  TextRun run;
  run.Run(Story("", "あい/\ntextclear\nう\ndefinereset\n"));
  EXPECT_EQ(InkMap(run, 1)[0], "#...................");
  ASSERT_EQ(run.state.text.backlog.pages.size(), 1u);
  EXPECT_EQ(run.state.text.backlog.pages[0], shell::Sjis("あい"));
}

TEST(TextLayout, EnglishModeDrawsBytePairs) {
  TextRun run;
  run.Run(Story("english\n", ">ab cd\ndefinereset\n"));
  // "ab", " c", "d " (padded): three cells, the space drawn as part of a cell.
  EXPECT_EQ(InkMap(run, 1)[0], "###.................");
}

TEST(TextLayout, LinepageEndsEveryLineWithAPage) {
  TextRun run;
  run.Run(Story("linepage\n", "あい\nう\ndefinereset\n"));
  EXPECT_EQ(run.state.text.backlog.pages.size(), 2u);
  EXPECT_EQ(run.platform.waitStarts.size(), 2u);
}

TEST(TextLayout, LocateMovesTheCursor) {
  TextRun run;
  run.Run(Story("", "locate 5,2\nあ\ndefinereset\n"));
  EXPECT_EQ(InkMap(run, 3)[2], ".....#..............");
}

}  // namespace
}  // namespace tarv::testing
