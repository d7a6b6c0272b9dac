// Selections in the text window: where each choice is hit, the arrow keys,
// the forms of the command, and going on after the right click and the
// lookback screen.
#include <gtest/gtest.h>

#include "tests/text/scripted_run.h"

namespace tarv::testing {
namespace {

// Cells are 26 x 28 pixels from (10, 20); glyphs 24 x 24, no bold, no shadow.
const char* kWindow = "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n";

std::string Title(const std::string& define, const std::string& story,
                  const std::string& rest = "") {
  return FontHeader() + kWindow + define + "game\n*start\n" + story +
         "\n*a\nmov %1,1\ngoto *end\n*b\nmov %1,2\ngoto *end\n*c\nmov %1,3\n*end\ndefinereset\n" +
         rest;
}

const char* kTwoChoices = "select \"■あ\",*a,\"■い\",*b";

struct PickCase {
  const char* name;
  const char* events;
  int32_t label;  // 1 for *a, 2 for *b
};

class SelectionPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(SelectionPick, ChoosesWhatThePlayerPicked) {
  ScriptedRun run(GetParam().events);
  run.Run(Title("", kTwoChoices));
  EXPECT_EQ(run.Var(1), GetParam().label);
}

// Choice 0 covers x 11..62 and y 20..47, choice 1 the same x and y 48..75.
const PickCase kPickCases[] = {
    {"First", "idle\nclick 20 30\n", 1},
    {"Second", "idle\nclick 20 50\n", 2},
    {"LeftEdgeIsOutside", "idle\nclick 10 30\nidle\nclick 20 50\n", 2},
    {"FirstPixelInside", "idle\nclick 11 30\n", 1},
    {"LastPixelOfTheWidth", "idle\nclick 62 30\n", 1},
    {"PastTheWidth", "idle\nclick 63 30\nidle\nclick 20 50\n", 2},
    {"AboveTheFirst", "idle\nclick 20 19\nidle\nclick 20 50\n", 2},
    {"LastRowOfTheFirst", "idle\nclick 20 47\n", 1},
    {"FirstRowOfTheSecond", "idle\nclick 20 48\n", 2},
    {"LastRowOfTheSecond", "idle\nclick 20 75\n", 2},
    {"BelowTheLast", "idle\nclick 20 76\nidle\nclick 20 30\n", 1},
    {"DownFromNoneIsTheFirst", "idle\nkey Down\nwait 10\nkey Return\n", 1},
    {"UpFromNoneIsTheLast", "idle\nkey Up\nwait 10\nkey Return\n", 2},
    {"DownAgainAfterTheRepeatTime", "idle\nkey Down\nwait 200\nkey Down\nwait 10\nkey Return\n", 2},
    {"DownAgainTooSoonIsIgnored", "idle\nkey Down\nwait 50\nkey Down\nwait 10\nkey Return\n", 1},
    {"DownWrapsToTheFirst", "idle\nkey Up\nwait 200\nkey Down\nwait 10\nkey Return\n", 1},
    {"SpaceChoosesTheHighlighted", "idle\nkey Down\nwait 10\nkey Space\n", 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, SelectionPick, ::testing::ValuesIn(kPickCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormCase {
  const char* name;
  const char* story;
  const char* events;
  int32_t var1, var2;
};

class SelectionForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(SelectionForms, Act) {
  ScriptedRun run(GetParam().events);
  run.Run(Title("", GetParam().story, "*sub\nmov %1,4\nreturn\n"));
  EXPECT_EQ(run.Var(1), GetParam().var1);
  EXPECT_EQ(run.Var(2), GetParam().var2);
}

const FormCase kFormCases[] = {
    // The empty second text is dropped with its label: the second shown is *c.
    {"EmptyTextDropsItsLabel", "select \"■あ\",*a,\"\",*b,\"■う\",*c", "idle\nclick 20 50\n", 3, 0},
    {"ListSpansLines", "select \"■あ\",*a,\n    \"■い\",*b", "idle\nclick 20 50\n", 2, 0},
    {"Selnum", "selnum %2,\"■あ\",\"■い\"\nmov %1,9\ngoto *end", "idle\nclick 20 50\n", 9, 1},
    {"SelgosubReturnsAfterTheCommand", "selgosub \"■あ\",*sub\nmov %2,5\ngoto *end",
     "idle\nclick 20 30\n", 4, 5},
    // 25 characters wrap after 20: the second line belongs to the first choice.
    {"WrappedLineBelongsToItsChoice", "select \"■■■■■■■■■■■■■■■■■■■■■■■■■\",*a,\"■い\",*b",
     "idle\nclick 20 60\n", 1, 0},
    {"NextChoiceStartsBelowTheWrap", "select \"■■■■■■■■■■■■■■■■■■■■■■■■■\",*a,\"■い\",*b",
     "idle\nclick 20 80\n", 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, SelectionForms, ::testing::ValuesIn(kFormCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Selection, ChoicesAreDrawnInTheirColoursAndTheHighlightFollowsThePointer) {
  ScriptedRun run("idle\nscreenshot none\nmove 20 50\nwait 10\nscreenshot second\nclick 20 50\n");
  run.Run(Title("selectcolor #ff0000,#0000ff\n", kTwoChoices));
  EXPECT_EQ(run.PixelAt(22, 32, "none"), 0x0000FFu);
  EXPECT_EQ(run.PixelAt(22, 60, "none"), 0x0000FFu);
  EXPECT_EQ(run.PixelAt(22, 32, "second"), 0x0000FFu);
  EXPECT_EQ(run.PixelAt(22, 60, "second"), 0xFF0000u);
  // Nothing is drawn below the last choice.
  EXPECT_EQ(run.InkIn("none", 0, 76, 640, 480), 0u);
  EXPECT_EQ(run.Var(1), 2);
}

TEST(Selection, ChoicesStartAtTheTextCursor) {
  ScriptedRun run("idle\nscreenshot shown\nclick 20 80\n");
  run.Run(Title("", std::string("■\nbr\n") + kTwoChoices));
  EXPECT_EQ(run.PixelAt(22, 88, "shown"), 0xAAAAAAu);  // line 2
  EXPECT_EQ(run.Var(1), 1);
}

// From column 3 the choices are hit from one pixel right of the fourth
// cell's left edge (x 89) to the end of their width (x 140).
TEST(Selection, AChoiceFromAColumnIsHitWhereItIsDrawn) {
  for (auto [x, label] : {std::pair{88, 2}, {89, 1}, {140, 1}, {141, 2}}) {
    ScriptedRun run("idle\nclick " + std::to_string(x) + " 60\nidle\nclick 100 80\n");
    run.Run(Title("", std::string("locate 3,1\n") + kTwoChoices));
    EXPECT_EQ(run.Var(1), label) << x;
  }
}

TEST(Selection, TheChoiceCommitsThePageAndClearsTheWindow) {
  ScriptedRun run("idle\nclick 20 60\n");
  run.Run(Title("", std::string("■@\n") + kTwoChoices + "\n"));
  EXPECT_EQ(run.state.text.backlog.pages.size(), 1u);
  EXPECT_EQ(run.PixelAt(22, 32), 0u);  // the page is cleared
}

TEST(Selection, GoesOnAfterTheWindowWasHiddenByARightClick) {
  ScriptedRun run(
      "idle\nrclick\nidle\nscreenshot hidden\nclick\nidle\nscreenshot back\nclick 20 50\n");
  run.Run(Title("", kTwoChoices));
  EXPECT_EQ(run.PixelAt(22, 32, "hidden"), 0u);
  EXPECT_EQ(run.PixelAt(22, 32, "back"), 0xAAAAAAu);
  // The click that brought the window back chose nothing.
  EXPECT_EQ(run.Var(1), 2);
}

TEST(Selection, GoesOnAfterTheLookback) {
  ScriptedRun run(
      "idle\nclick\nidle\nwheel up\nidle\nscreenshot look\nclick 600 400\nidle\nscreenshot "
      "back\nclick 20 50\n");
  run.Run(Title("", std::string("■■■\\\n") + kTwoChoices));
  EXPECT_EQ(run.PixelAt(74, 32, "look"), 0xFFFF40u);  // the page, in the lookback colour
  EXPECT_EQ(run.PixelAt(22, 60, "look"), 0u);         // the choices are kept out
  EXPECT_EQ(run.PixelAt(22, 60, "back"), 0xAAAAAAu);
  EXPECT_EQ(run.Var(1), 2);
}

TEST(Selection, TheRightClickRoutineReturnsToTheSelection) {
  ScriptedRun run("idle\nrclick\nidle\nclick 20 50\n");
  run.Run(Title("rgosub *rc\n", kTwoChoices, "*rc\nadd %3,1\nreturn\n"));
  EXPECT_EQ(run.Var(3), 1);
  EXPECT_EQ(run.Var(1), 2);
}

TEST(Selection, SkipModeIsSwitchedOff) {
  // Skip mode from the menu ends the click wait; the selection still waits.
  ScriptedRun run("idle\nmenu 40006\nwait 10\nidle\nclick 20 80\n");
  run.Run(Title("", std::string("■@\n") + kTwoChoices));
  EXPECT_EQ(run.state.text.skipMode, 0);
  EXPECT_EQ(run.Var(1), 2);
}

struct SelectErrorCase {
  const char* name;
  const char* story;
  const char* message;
};

class SelectionErrors : public ::testing::TestWithParam<SelectErrorCase> {};

TEST_P(SelectionErrors, AreScriptErrors) {
  ScriptedRun run("");
  EXPECT_EXIT(run.Run(Title("", GetParam().story)), ::testing::ExitedWithCode(1),
              GetParam().message);
}

std::string FiftyOneChoices() {
  std::string s = "select \"■\",*a";
  for (int i = 1; i < 51; ++i) s += ",\"■\",*a";
  return s;
}

const SelectErrorCase kSelectErrors[] = {
    {"SelnumNeedsANumericVariable", "selnum $1,\"■\"", "selnum"},
    {"EveryTextEmpty", "select \"\",*a,\"\",*b", "選択肢がありません"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SelectionErrors, ::testing::ValuesIn(kSelectErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SelectionLimits, FiftyChoicesAreTakenAndTheFiftyFirstIsAnError) {
  std::string fifty = "select \"■\",*a";
  for (int i = 1; i < 50; ++i) fifty += ",\"\",*a";
  ScriptedRun ok("idle\nclick 20 30\n");
  ok.Run(Title("", fifty));
  EXPECT_EQ(ok.Var(1), 1);
  ScriptedRun run("");
  EXPECT_EXIT(run.Run(Title("", FiftyOneChoices())), ::testing::ExitedWithCode(1), "50");
}

}  // namespace
}  // namespace tarv::testing
