// The right-click menu and the system calls it runs, the right-click
// modes, ConfirmPanel, systemcall and the message boxes.
#include <gtest/gtest.h>

#include "shell/platform/encoding.h"
#include "tests/text/scripted_run.h"

namespace tarv::testing {
namespace {

// Text cells 26 x 28 from (10, 20). The menu: 26-pixel glyphs, advances 26
// and 30, screen multiplied by #808080.
const char* kWindow = "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n";
const char* kMenuLook = "menusetwindow 26,26,0,4,0,0,#808080\n";
// Six entries: b = 3, the longest is 10 bytes, so x runs from 255 to 385
// and entry j starts at y = 150 + 30 j.
const char* kMenu =
    "rmenu \"■ログ\",lookback,\"■リセット\",reset,\"■終了\",end,\"■消去\",lookback2,"
    "\"■飛ばす\",skip,\"■隠す\",windowerase\n";

// %300 counts the passes through *start (it survives a reset); %1 tells
// how far the story got.
std::string Title(const std::string& define, const std::string& story) {
  return FontHeader() + kWindow + kMenuLook + define + "game\n*start\nadd %300,1\n" +
         "if %300 >= 2 goto *again\n" + story +
         "\nmov %1,1\ngoto *end\n*again\nmov %1,2\n*end\ndefinereset\n*rc\nadd %3,1\nreturn\n";
}

std::string Entry(int j) {
  return std::to_string(260) + " " + std::to_string(150 + 30 * j + 5);
}

TEST(RightClickMenu, IsDrawnOnTheDimmedScreenAndPutsThePageBack) {
  ScriptedRun run("idle\nrclick\nidle\nscreenshot menu\nmove " + Entry(1) +
                  "\nwait 10\nscreenshot hover\nrclick\nidle\nscreenshot back\nclick\n");
  run.Run(Title(kMenu, "bg #ffffff,1\n■@"));
  // The page's text is kept out of the menu; the screen is dimmed.
  EXPECT_EQ(run.PixelAt(22, 32, "menu"), 0x808080u);
  EXPECT_EQ(run.PixelAt(600, 450, "menu"), 0x808080u);
  // Entry 0's "■" at (255, 150), in the normal colour; entry 1 highlighted.
  EXPECT_EQ(run.PixelAt(268, 163, "menu"), 0xAAAAAAu);
  EXPECT_EQ(run.PixelAt(268, 193, "menu"), 0xAAAAAAu);
  EXPECT_EQ(run.PixelAt(268, 193, "hover"), 0xFFFFFFu);
  EXPECT_EQ(run.PixelAt(268, 163, "hover"), 0xAAAAAAu);
  EXPECT_EQ(run.PixelAt(268, 140, "menu"), 0x808080u);  // nothing above the first entry
  // Cancelled: the page and the undimmed screen are back.
  EXPECT_EQ(run.PixelAt(600, 450, "back"), 0xFFFFFFu);
  EXPECT_EQ(run.PixelAt(22, 32, "back"), 0xFFFFFFu);
  EXPECT_EQ(run.Var(1), 1);
}

// A reset from the window menu while the menu is open runs no entry: were
// it taken as entry 0 ("skip"), the wait after the reset would be skipped.
TEST(RightClickMenu, AWindowMenuResetChoosesNoEntry) {
  ScriptedRun run("idle\nrclick\nidle\nmenu 40028\nwait 10\nidle\n");
  run.Run(FontHeader() + kWindow + kMenuLook + "rmenu \"■飛ばす\",skip,\"■ログ\",lookback\n" +
          "game\n*start\nadd %300,1\n■@\nmov %1,%300\ndefinereset\n");
  EXPECT_EQ(run.Var(300), 2);
  EXPECT_EQ(run.Var(1), 0);  // the story waits at "■@" after the reset
  EXPECT_EQ(run.state.text.skipMode, 0);
}

TEST(RightClickMenu, ALongEntryStaysAPixelPosition) {
  // 60 bytes: the block would start at x = 320 - 390 < 0; it starts at 1.
  std::string entry = "■";
  for (int i = 0; i < 29; ++i) entry += "あ";
  ScriptedRun run("idle\nrclick\nidle\nscreenshot menu\nrclick\nidle\nclick\n");
  run.Run(Title("rmenu \"" + entry + "\",lookback\n", "■@"));
  EXPECT_EQ(run.PixelAt(14, 240 + 13, "menu"), 0xAAAAAAu);
  EXPECT_EQ(run.Var(1), 1);
}

struct CallCase {
  const char* name;
  std::string events;
  int32_t reached;  // %1: 1 the story went on, 2 it was reset, 0 it ended
  int32_t passes;   // %300
};

class RightClickMenuCalls : public ::testing::TestWithParam<CallCase> {};

TEST_P(RightClickMenuCalls, Act) {
  ScriptedRun run(GetParam().events);
  run.Run(Title(kMenu, "■@"));
  EXPECT_EQ(run.Var(1), GetParam().reached);
  EXPECT_EQ(run.Var(300), GetParam().passes);
}

// ConfirmPanel: "はい" at x 216, "いいえ" at x 372, both at y 270; a choice is
// hit 28 pixels down (the text window's line advance) and 78 across.
const CallCase kCallCases[] = {
    {"ResetAnsweredYes", "idle\nrclick\nidle\nanswer yes\nclick " + Entry(1) + "\n", 2, 2},
    {"ResetAnsweredNoShowsTheMenuAgain",
     "idle\nrclick\nidle\nanswer no\nclick " + Entry(1) + "\nidle\nrclick\nidle\nclick\n", 1, 1},
    {"YesClickedOnItsLastRow", "idle\nrclick\nidle\nclick " + Entry(1) + "\nidle\nclick 220 297\n",
     2, 2},
    {"BelowYesIsNoAnswer",
     "idle\nrclick\nidle\nclick " + Entry(1) +
         "\nidle\nclick 220 298\nwait 10\nrclick\nidle\nrclick\nidle\nclick\n",
     1, 1},
    {"YesClickedOnItsLastColumn",
     "idle\nrclick\nidle\nclick " + Entry(1) + "\nidle\nclick 293 280\n", 2, 2},
    {"NoClicked",
     "idle\nrclick\nidle\nclick " + Entry(1) + "\nidle\nclick 380 280\nidle\nrclick\nidle\nclick\n",
     1, 1},
    {"YesByKeys",
     "idle\nrclick\nidle\nclick " + Entry(1) + "\nidle\nkey Left\nwait 10\nkey Return\n", 2, 2},
    {"RightGoesToNo",
     "idle\nrclick\nidle\nclick " + Entry(1) +
         "\nidle\nkey Right\nwait 10\nkey Return\nidle\nrclick\nidle\nclick\n",
     1, 1},
    {"ArrowsToggle",
     "idle\nrclick\nidle\nclick " + Entry(1) +
         "\nidle\nkey Right\nwait 200\nkey Down\nwait 10\nkey Return\n",
     2, 2},
    {"EndAnsweredYes", "idle\nrclick\nidle\nanswer yes\nclick " + Entry(2) + "\n", 0, 1},
    {"SkipEndsTheWait", "idle\nrclick\nidle\nclick " + Entry(4) + "\n", 1, 1},
    {"WindoweraseWaitsForAClick",
     "idle\nrclick\nidle\nclick " + Entry(5) + "\nidle\nclick\nidle\nclick\n", 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, RightClickMenuCalls, ::testing::ValuesIn(kCallCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RightClickMenu, Lookback2ClearsThePageAndCommitsIt) {
  ScriptedRun run("idle\nrclick\nidle\nclick " + Entry(3) + "\nidle\nscreenshot after\nclick\n");
  run.Run(Title(kMenu, "■@"));
  EXPECT_EQ(run.PixelAt(22, 32, "after"), 0u);
  EXPECT_EQ(run.state.text.backlog.pages.size(), 1u);
  EXPECT_EQ(run.Var(1), 1);
}

TEST(RightClickMenu, LookbackShowsThePreviousPage) {
  ScriptedRun run("idle\nclick\nidle\nrclick\nidle\nclick " + Entry(0) +
                  "\nidle\nscreenshot look\nclick\nidle\nscreenshot back\nclick\n");
  run.Run(Title(kMenu, "■■■\\\n■@"));
  EXPECT_EQ(run.PixelAt(74, 32, "look"), 0xFFFF40u);
  EXPECT_EQ(run.PixelAt(74, 32, "back"), 0u);
  EXPECT_EQ(run.PixelAt(22, 32, "back"), 0xFFFFFFu);
  EXPECT_EQ(run.Var(1), 1);
}

struct ModeCase {
  const char* name;
  const char* define;
  const char* story;
  int32_t textShown;  // the page's "■" is on the screen after the right click
  int32_t routine;    // %3: the right-click routine ran
};

class RightClickModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RightClickModes, Act) {
  ScriptedRun run("idle\nrclick\nwait 20\nscreenshot after\nidle\nclick\nidle\nclick\n");
  run.Run(Title(GetParam().define, GetParam().story));
  EXPECT_EQ(run.PixelAt(22, 32, "after") == 0xFFFFFFu, GetParam().textShown != 0);
  EXPECT_EQ(run.Var(3), GetParam().routine);
  EXPECT_EQ(run.Var(1), 1);
}

const ModeCase kModeCases[] = {
    {"DefaultHidesTheWindow", "", "■@", 0, 0},
    {"RoffDoesNothing", "roff\n", "■@", 1, 0},
    {"Rmode0DoesNothing", kMenu, "rmode 0\n■@", 1, 0},
    {"Rmode1BringsItBack", "", "rmode 0\nrmode 1\n■@", 0, 0},
    {"RgosubCallsTheRoutine", "rgosub *rc\n", "■@", 1, 1},
    {"RlookbackWithoutPagesDoesNothing", "rlookback\n", "■@", 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, RightClickModes, ::testing::ValuesIn(kModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The click that shows the hidden window again does not end the click wait.
TEST(RightClickModes, TheClickThatBringsTheWindowBackIsNotTheWaitsClick) {
  ScriptedRun run("idle\nrclick\nidle\nclick\n");
  run.Run(Title("", "■@"));
  EXPECT_EQ(run.Var(1), 0);  // still waiting when the input ran out
  EXPECT_EQ(run.platform.waits.size(), 3u);
}

TEST(RightClickModes, RlookbackOpensTheLookback) {
  ScriptedRun run("idle\nclick\nidle\nrclick\nidle\nscreenshot look\nclick\nidle\nclick\n");
  run.Run(Title("rlookback\n", "■■■\\\n■@"));
  EXPECT_EQ(run.PixelAt(74, 32, "look"), 0xFFFF40u);
  EXPECT_EQ(run.Var(1), 1);
}

TEST(RightClickModes, ResetTurnsRightClicksBackOn) {
  ScriptedRun run("");
  run.Run(Title("", "rmode 0\nreset"));
  EXPECT_EQ(run.state.text.rightClick.enabled, 1);
  EXPECT_EQ(run.Var(1), 2);
}

struct SystemcallCase {
  const char* name;
  const char* define;
  const char* story;
  const char* events;
  int32_t reached, passes, routine;
};

class Systemcall : public ::testing::TestWithParam<SystemcallCase> {};

TEST_P(Systemcall, Acts) {
  ScriptedRun run(GetParam().events);
  run.Run(Title(GetParam().define, GetParam().story));
  EXPECT_EQ(run.Var(1), GetParam().reached);
  EXPECT_EQ(run.Var(300), GetParam().passes);
  EXPECT_EQ(run.Var(3), GetParam().routine);
}

const SystemcallCase kSystemcallCases[] = {
    {"ResetYes", "", "systemcall reset", "answer yes\n", 2, 2, 0},
    // Refused: back to the script, not to a menu.
    {"ResetNo", "", "systemcall reset", "answer no\n", 1, 1, 0},
    {"ResetdlgYes", "", "systemcall resetdlg", "answer yes\n", 2, 2, 0},
    {"ResetdlgNo", "", "systemcall resetdlg", "answer no\n", 1, 1, 0},
    {"RmenuInRoutineModeCallsTheRoutine", "rgosub *rc\n", "systemcall rmenu", "", 1, 1, 1},
    {"LookbackWithoutPagesGoesOn", "", "systemcall lookback", "", 1, 1, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Systemcall, ::testing::ValuesIn(kSystemcallCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Systemcall, SavedlgAndLoaddlgOpenTheSaveLoadDialog) {
  for (bool loading : {false, true}) {
    ScriptedRun run("");
    run.Run(Title("", loading ? "systemcall loaddlg" : "systemcall savedlg,\"slot\""));
    ASSERT_EQ(run.platform.dialogs.size(), 1u);
    EXPECT_EQ(run.platform.dialogs[0], shell::Sjis(loading ? "ロードメニュー" : "セーブメニュー"));
  }
}

TEST(Systemcall, ResetdlgAsksWithAMessageBox) {
  ScriptedRun run("answer no\n");
  run.Run(Title("", "systemcall resetdlg"));
  ASSERT_EQ(run.platform.boxes.size(), 2u);
  EXPECT_EQ(run.platform.boxes[0], "リセット確認");
  EXPECT_EQ(run.platform.boxes[1], "リセットしますか？");
}

struct BoxCase {
  const char* name;
  const char* story;
  const char* events;
  int32_t value;
};

class MessageBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxes, AnswerAsQueued) {
  ScriptedRun run(GetParam().events);
  run.Run(Title("", GetParam().story));
  EXPECT_EQ(run.Var(5), GetParam().value);
  ASSERT_GE(run.platform.boxes.size(), 2u);
  EXPECT_EQ(run.platform.boxes[0], "題");
  EXPECT_EQ(run.platform.boxes[1], "問い");
}

const BoxCase kBoxCases[] = {
    {"YesnoboxYes", "yesnobox %5,\"問い\",\"題\"", "answer yes\n", 1},
    {"YesnoboxNo", "yesnobox %5,\"問い\",\"題\"", "answer no\n", 0},
    {"YesnoboxUnansweredIsYes", "yesnobox %5,\"問い\",\"題\"", "", 1},
    {"OkcancelboxOk", "okcancelbox %5,\"問い\",\"題\"", "answer yes\n", 1},
    {"OkcancelboxCancel", "okcancelbox %5,\"問い\",\"題\"", "answer no\n", 0},
    {"MesboxTakesNoAnswer", "mesbox \"問い\",\"題\"\nyesnobox %6,\"x\",\"y\"\nmov %5,%6",
     "answer no\n", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MessageBoxes, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MenuErrorCase {
  const char* name;
  std::string define;
  const char* story;
  const char* message;
};

class SystemMenuErrors : public ::testing::TestWithParam<MenuErrorCase> {};

TEST_P(SystemMenuErrors, AreScriptErrors) {
  ScriptedRun run("");
  EXPECT_EXIT(run.Run(Title(GetParam().define, GetParam().story)), ::testing::ExitedWithCode(1),
              GetParam().message);
}

std::string FiftyOneEntries() {
  std::string s = "rmenu \"a\",lookback";
  for (int i = 1; i < 51; ++i) s += ",\"a\",lookback";
  return s + "\n";
}

const MenuErrorCase kMenuErrors[] = {
    {"UnknownRmenuName", "rmenu \"a\",savedlg\n", "", "rmenu命令へのパラメータ"},
    {"UnknownSystemcallName", "", "systemcall end", "systemcall命令へのパラメータ"},
    {"MenuselectcolorNeedsColours", "menuselectcolor #ffffff,1,#000000\n", "",
     "menuselectcolorのパラメータ"},
    {"YesnoboxNeedsANumericVariable", "", "yesnobox $1,\"a\",\"b\"", "yesnoboxの引数"},
    {"OkcancelboxNeedsANumericVariable", "", "okcancelbox $1,\"a\",\"b\"", "okcancelboxの引数"},
    {"FiftyOneEntries", FiftyOneEntries(), "", "50"},
    {"RgosubStackFull", "rgosub *rc2\n", "systemcall rmenu\n*rc2\nsystemcall rmenu",
     "rgosub処理のせいでスタックが溢れました"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SystemMenuErrors, ::testing::ValuesIn(kMenuErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarv::testing
