// The button waits' results: every code of btnwait, btnwait2 and
// textbtnwait from clicks, keys, the wheel and time-outs, with the button
// switches that change them, played with event files on the virtual clock.
#include <gtest/gtest.h>

#include "tests/sound/wav_builder.h"
#include "tests/text/button_test_support.h"

namespace tarv::testing {
namespace {

struct ResultCase {
  const char* name;
  const char* define;  // definition-block lines
  const char* setup;   // after *start, before the wait
  const char* events;
  const char* printed;  // the result as the text line "%0" shows it; "" none
};

void PrintTo(const ResultCase& c, std::ostream* out) {
  *out << c.name;
}

class ButtonWaitResults : public ::testing::TestWithParam<ResultCase> {};

// Button 5 covers x 100..149, y 100..129 (inclusive).
TEST_P(ButtonWaitResults, AreTheCodesOfTheirInput) {
  const ResultCase& c = GetParam();
  TestTitle title;
  title.Script(std::string("*define\n") + c.define + "game\n*start\nbtndef \"\"\n" +
               "btn 5,100,100,50,30,0,0\n" + c.setup + "btnwait %0\n%0\nend\n");
  RunResult r = title.RunWithEvents(c.events, {"--limit-ms", "30000"});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  if (*c.printed) {
    EXPECT_EQ(r.textLog, std::vector<std::string>{c.printed});
  } else {
    EXPECT_TRUE(r.textLog.empty()) << r.textLog.front();
  }
}

const ResultCase kResultCases[] = {
    // Clicks: the rectangle is inclusive on all four sides.
    {"ClickOnTheButton", "", "", "idle\nclick 120 110\n", "５"},
    {"ClickOnTheTopLeftCorner", "", "", "idle\nclick 100 100\n", "５"},
    {"ClickOnTheBottomRightCorner", "", "", "idle\nclick 149 129\n", "５"},
    {"ClickRightOfTheButton", "", "", "idle\nclick 150 129\n", "０"},
    {"ClickBelowTheButton", "", "", "idle\nclick 149 130\n", "０"},
    {"ClickLeftOfTheButton", "", "", "idle\nclick 99 100\n", "０"},
    {"SpaceIsAClick", "", "", "idle\nmove 120 110\nkey Space\n", "５"},
    {"EnterIsAClick", "", "", "idle\nmove 120 110\nkey Return\n", "５"},
    {"RightClick", "", "", "idle\nrclick 120 110\n", "－１"},
    {"ThePressAloneDoesNothing", "", "", "idle\nclick 120 110 down\n", ""},
    // The button defined last wins where two overlap.
    {"TheLaterOfTwoOverlappingButtons", "", "btn 7,140,120,20,20,0,0\n", "idle\nclick 145 125\n",
     "７"},
    {"TheEarlierOutsideTheOverlap", "", "btn 7,140,120,20,20,0,0\n", "idle\nclick 139 125\n", "５"},
    // maskbtn: buttons numbered at or below the mask are inert.
    {"MaskCoversItsOwnNumber", "", "maskbtn 5\n", "idle\nclick 120 110\n", "０"},
    {"MaskBelowTheNumber", "", "maskbtn 4\n", "idle\nclick 120 110\n", "５"},
    {"NegativeNumbersAreInertByDefault", "", "btn -3,0,0,50,50,0,0\n", "idle\nclick 10 10\n", "０"},
    {"MaskAllowsNegativeNumbers", "", "maskbtn -4\nbtn -3,0,0,50,50,0,0\n", "idle\nclick 10 10\n",
     "－３"},
    // The wheel: codes only with usewheel.
    {"WheelForwardWithUsewheel", "usewheel\n", "", "idle\nwheel up\n", "－２"},
    {"WheelBackwardWithUsewheel", "usewheel\n", "", "idle\nwheel down\n", "－３"},
    {"WheelIgnoredWithoutUsewheel", "", "", "idle\nwheel up\nwheel down\n", ""},
    // Time-outs: -2, or -5 with usewheel.
    {"TimeOut", "", "btntime 1000\n", "", "－２"},
    {"TimeOutWithUsewheel", "usewheel\n", "btntime 1000\n", "", "－５"},
    {"TimeOutOfBtntimer", "", "btntimer 300\n", "", "－２"},
    {"TimeOutOfBtntime2", "", "btntime2 300\n", "", "－２"},
    {"AClickBeforeTheTimeOut", "", "btntime 1000\n", "wait 800\nclick 120 110\n", "５"},
    // A wait that can time out is no input wait: an idle is not released by it.
    {"ATimeOutWaitIsNoInputWait", "", "btntime 3000\n", "idle\nclick 120 110\n", "－２"},
    // btnarea: leaving the area returns -4.
    {"AboveTheArea", "", "btnarea 200\n", "move 10 250\nidle\nmove 10 199\n", "－４"},
    {"OnTheAreaLine", "", "btnarea 200\n", "move 10 250\nidle\nmove 10 200\n", ""},
    {"BelowANegativeArea", "", "btnarea -200\n", "move 10 100\nidle\nmove 10 201\n", "－４"},
    {"OnANegativeAreaLine", "", "btnarea -200\n", "move 10 100\nidle\nmove 10 200\n", ""},
    {"TheStartPositionCounts", "", "btnarea 200\n", "", "－４"},
    // btndown: a held left button counts; btn0down only over nothing.
    {"BtndownPressOverTheButton", "", "btndown 1\n", "idle\nclick 120 110 down\n", "５"},
    {"BtndownZeroWaitsForTheRelease", "", "btndown 1\nbtndown 0\n", "idle\nclick 120 110 down\n",
     ""},
    {"Btn0downPressOverNothing", "", "btn0down\n", "idle\nclick 10 10 down\n", "０"},
    {"Btn0downPressOverTheButton", "", "btn0down\n", "idle\nclick 120 110 down\n", ""},
    {"Btn0downReleaseOverTheButton", "", "btn0down\n", "idle\nclick 120 110\n", "５"},
    // getmouseover: hovering a button in the range returns at once.
    {"HoverInTheRange", "", "getmouseover 5,6\n", "idle\nmove 120 110\n", "５"},
    {"HoverOutsideTheRange", "", "getmouseover 6,9\n", "idle\nmove 120 110\n", ""},
    {"MovemousecursorHovers", "", "getmouseover 5,5\nmovemousecursor 149,129\n", "", "５"},
    // Key codes, each only with its switch.
    {"UpWithGetcursor", "", "getcursor\n", "idle\nkey Up\n", "－４０"},
    {"RightWithGetcursor", "", "getcursor\n", "idle\nkey Right\n", "－４１"},
    {"DownWithGetcursor", "", "getcursor\n", "idle\nkey Down\n", "－４２"},
    {"LeftWithGetcursor", "", "getcursor\n", "idle\nkey Left\n", "－４３"},
    {"PageUpWithGetpage", "", "getpage\n", "idle\nkey PageUp\n", "－１２"},
    {"PageDownWithGetpage", "", "getpage\n", "idle\nkey PageDown\n", "－１３"},
    {"PageUpWithGetpageup", "", "getpageup\n", "idle\nkey PageUp\n", "－１２"},
    {"PageDownNotWithGetpageup", "", "getpageup\n", "idle\nkey PageDown\n", ""},
    {"TabWithGettab", "", "gettab\n", "idle\nkey Tab\n", "－２０"},
    {"F1WithGetfunction", "", "getfunction\n", "idle\nkey F1\n", "－２１"},
    {"F10WithGetfunction", "", "getfunction\n", "idle\nkey F10\n", "－３０"},
    {"F12WithGetfunction", "", "getfunction\n", "idle\nkey F12\n", "－３２"},
    // A key held on is returned once its repeat time has passed.
    {"F1HeldOn", "", "getfunction\n", "idle\nkey F1 down\n", "－２１"},
    {"InsertWithGetinsert", "", "getinsert\n", "idle\nkey Insert\n", "－５０"},
    {"ZWithGetzxc", "", "getzxc\n", "idle\nkey z\n", "－５１"},
    {"XWithGetzxc", "", "getzxc\n", "idle\nkey x\n", "－５２"},
    {"CWithGetzxc", "", "getzxc\n", "idle\nkey c\n", "－５３"},
    {"KeysWithoutTheirSwitches", "", "",
     "idle\nkey PageUp\nkey Tab\nkey F1\nkey Insert\nkey z\nkey Escape\n", ""},
    {"EscapeWithUseescspc", "useescspc\n", "", "idle\nkey Escape\n", "－１０"},
    {"SpaceWithUseescspc", "useescspc\n", "", "idle\nmove 120 110\nkey Space\n", "－１１"},
    {"SpaceClicksWithSpclclk", "useescspc\n", "spclclk\n", "idle\nmove 120 110\nkey Space\n", "５"},
    {"EnterWithGetenter", "", "getenter\n", "idle\nmove 120 110\nkey Return\n", "－１９"},
    // An Enter held from before counts only after it was released and pressed again.
    {"EnterHeldFromBefore", "", "getenter\nwait 100\n", "key Return down\nidle\nkey Return down\n",
     ""},
    {"EnterPressedAgain", "", "getenter\nwait 100\n",
     "key Return down\nidle\nkey Return up\nkey Return down\n", "－１９"},
    // escoutcursor: Escape over a button moves the pointer away instead.
    {"EscoutcursorOverNothing", "useescspc\n", "escoutcursor 300,300\n",
     "idle\nmove 10 10\nkey Escape\n", "－１０"},
    // getskipoff: a change of skip or auto mode during the wait.
    {"SkipModeWithGetskipoff", "", "getskipoff\n", "idle\nmenu 40006\n", "－６０"},
    {"AutoModeWithGetskipoff", "", "getskipoff\n", "idle\nmenu 40019\n", "－６１"},
    // A left release in auto mode only ends auto mode.
    {"AClickInAutoModeEndsOnlyAutoMode", "", "", "idle\nmenu 40019\nwait 50\nclick 120 110\n", ""},
    {"TheNextClickCounts", "", "", "idle\nmenu 40019\nwait 50\nclick 120 110\nclick 120 110\n",
     "５"},
    // A plain wait is not ended by skip mode.
    {"SkipModeDoesNotEndAPlainWait", "", "", "idle\nmenu 40006\n", ""},
    // The arrow keys move the pointer onto a button (without getcursor).
    {"DownMovesOntoTheButton", "", "getmouseover 5,5\n", "idle\nkey Down\n", "５"},
    // Up from nothing goes to the last button, skipping those at x or y 0.
    {"UpMovesOntoTheLastButton", "",
     "btn 6,200,200,10,10,0,0\nbtn 7,0,300,10,10,0,0\n"
     "getmouseover 5,7\n",
     "idle\nkey Up\n", "６"},
    {"DownWrapsToTheFirst", "", "btn 6,200,200,10,10,0,0\ngetmouseover 5,5\n",
     "move 205 205\nidle\nkey Down\n", "５"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ButtonWaitResults, ::testing::ValuesIn(kResultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonWait, BtnwaitClearsTheButtonsOnlyForANumberAboveZero) {
  TestTitle title;
  title.Script(
      "*define\ngame\n*start\nbtndef \"\"\nbtn 5,100,100,50,30,0,0\n"
      "btnwait %0\n%0\nbtnwait %0\n%0\nbtnwait %0\n%0\nend\n");
  RunResult r =
      title.RunWithEvents("idle\nclick 10 10\nidle\nclick 120 110\nidle\nclick 120 110\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"０", "５", "０"}));
}

TEST(ButtonWait, Btnwait2KeepsTheButtons) {
  TestTitle title;
  title.Script(
      "*define\ngame\n*start\nbtndef \"\"\nbtn 5,100,100,50,30,0,0\n"
      "btnwait2 %0\n%0\nbtnwait2 %0\n%0\nend\n");
  RunResult r = title.RunWithEvents("idle\nclick 120 110\nidle\nclick 120 110\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"５", "５"}));
}

TEST(ButtonWait, LastWaitTimeIsTheElapsedTimeOrTheTimeOut) {
  TestTitle title;
  title.Script(
      "*define\ngame\n*start\nbtndef \"\"\nbtn 5,100,100,50,30,0,0\n"
      "btntime 700\nbtnwait2 %0\ngetbtntimer %1\n%0:%1\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"－２:７００"});
  // A click: the time from the start of the wait to the click.
  title.Script(
      "*define\ngame\n*start\nbtndef \"\"\nbtn 5,100,100,50,30,0,0\n"
      "btnwait2 %0\ngetbtntimer %1\n%0:%1\nend\n");
  r = title.RunWithEvents("idle\nwait 250\nclick 120 110\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"５:２５０"});
}

// btntime2 also waits for the voice (effect channel 0) to end.
TEST(ButtonWait, Btntime2WaitsForTheVoice) {
  const std::pair<const char*, const char*> cases[] = {
      {"btntime 300", "if %1>=300 if %1<400 mov %2,1"},
      {"btntime2 300", "if %1>=1000 if %1<1100 mov %2,1"},
  };
  for (const auto& [timeout, check] : cases) {
    TestTitle title;
    title.WriteBytes("long.wav", PcmWave(22050, 22050));  // one second
    title.Script(std::string("*define\ngame\n*start\nbtndef \"\"\n") + timeout +
                 "\nresettimer\ndwave 0,\"long.wav\"\nbtnwait %0\ngettimer %1\n" + check +
                 "\n%0:%2\nend\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{"－２:１"}) << timeout;
  }
}

TEST(ButtonWait, BtncancelDropsTheNewestAndClampsItsCount) {
  for (const char* cancel : {"btncancel 1\n", "btncancel 99\n", "btncancel -4\n"}) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\nbtndef \"\"\nbtn 5,100,100,50,30,0,0\n") +
                 "btn 6,0,0,50,30,0,0\n" + cancel + "btnwait2 %0\n%0\nbtnwait2 %0\n%0\nend\n");
    RunResult r = title.RunWithEvents("idle\nclick 10 10\nidle\nclick 120 110\n");
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    std::vector<std::string> expected =
        std::string(cancel) == "btncancel 1\n"    ? std::vector<std::string>{"０", "５"}
        : std::string(cancel) == "btncancel 99\n" ? std::vector<std::string>{"０", "０"}
                                                  : std::vector<std::string>{"６", "５"};
    EXPECT_EQ(r.textLog, expected) << cancel;
  }
}

TEST(ButtonWait, DelbtnTakesEveryButtonOfTheNumberOffTheScreen) {
  TestTitle title;
  title.Script(
      "*define\ngame\n*start\nbtndef \"\"\nbtn 5,100,100,50,30,0,0\nbtn 5,0,0,50,30,0,0\n"
      "btn 6,200,0,50,30,0,0\ndelbtn 5\nbtnwait2 %0\n%0\nbtnwait2 %0\n%0\nbtnwait2 %0\n%0\nend\n");
  RunResult r = title.RunWithEvents("idle\nclick 120 110\nidle\nclick 10 10\nidle\nclick 210 10\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"０", "０", "６"}));
}

// 511 buttons fit; each way of defining a 512th is the overflow error,
// except spbtn2 replacing a button of its number.
TEST(ButtonWait, TheTableHoldsFiveHundredAndElevenButtons) {
  const std::pair<const char*, bool> cases[] = {
      {"", true},
      {"btn 600,0,0,1,1,0,0\n", false},
      {"spbtn 3,600\n", false},
      {"existspbtn 3,600\n", false},
      {"exbtn 3,600,\"\"\n", false},
      {"spbtn2 3,600\n", false},
      {"spbtn2 3,7\n", true},
      {"csel \"あ\",*a\n*customsel\ncselbtn 0,600,0,0\n", false},
      {"btncancel 1\nbtn 600,0,0,1,1,0,0\n", true},
  };
  for (const auto& [extra, fits] : cases) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\nlsp 3,\":c;blue.bmp\",0,0\n") +
                 "btndef \"\"\nfor %1=1 to 511\nbtn %1,0,0,1,1,0,0\nnext\n" + extra +
                 "ＯＫ\nend\n*a\nend\n");
    WriteBmpPicture(title, "blue.bmp", 4, 4, [](int32_t, int32_t) { return 0x0000FFu; });
    RunResult r = title.Run();
    if (fits) {
      EXPECT_EQ(r.exitStatus, 0) << extra << r.stderrText;
      EXPECT_EQ(r.textLog, std::vector<std::string>{"ＯＫ"}) << extra;
    } else {
      EXPECT_EQ(r.exitStatus, 1) << extra;
      EXPECT_NE(r.stderrText.find("ボタン定義がオーバーフローしました。"), std::string::npos)
          << extra << r.stderrText;
    }
  }
}

TEST(ButtonWait, WaitsEndWhenTheWindowCloses) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nbtndef \"\"\nbtntime 100000\nbtnwait %0\nＢ\nend\n");
  RunResult r = title.RunWithEvents("wait 2000\nquit\n", {"--limit-ms", "50000"});
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
}

TEST(ButtonWait, ShiftCCopiesThePageToTheClipboard) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nあいう\nbtndef \"\"\nbtnwait %0\nend\n");
  RunResult r = title.RunWithEvents("idle\nkey Shift down\nkey c\nkey Shift up\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find("clipboard\nあいう\n"), std::string::npos) << r.stderrText;
}

TEST(ButtonWait, WaitArgumentsMustBeVariables) {
  const std::pair<const char*, const char*> cases[] = {
      {"btnwait 3", "btnwaitの第一引数は数字変数です。"},
      {"textbtnwait 3", "textbtnwaitの第一引数は数字変数です。"},
      {"tbtnwait 3", "tbtnwaitの第一引数は数字変数です。"},
      {"getbtntimer 3", "getbtntimerの第一引数は数字変数です。"},
      {"isdown 3", "isdownの引数は数字変数です。"},
      {"gettextbtnstr %1,1", "gettextbtnstrの第１引数は文字変数です。"},
  };
  for (const auto& [line, message] : cases) {
    TestTitle title;
    title.Script(std::string("*define\ngame\n*start\n") + line + "\nend\n");
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1) << line;
    EXPECT_NE(r.stderrText.find(message), std::string::npos) << line << r.stderrText;
  }
}

// Escape over a button moves the pointer to the escoutcursor position and
// the wait goes on.
TEST(ButtonWait, EscoutcursorMovesThePointerAway) {
  TestTitle title;
  title.Script(
      "*define\nuseescspc\ngame\n*start\nbtndef \"\"\nbtn 5,100,100,50,30,0,0\n"
      "escoutcursor 300,310\ngettab\nbtnwait %0\ngetmousepos %1,%2\n%0:%1:%2\nend\n");
  RunResult r = title.RunWithEvents("idle\nmove 120 110\nkey Escape\nwait 50\nkey Tab\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"－２０:３００:３１０"});
}

TEST(ButtonWait, IsdownFollowsTheHeldLeftButton) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nwait 100\nisdown %0\nclick\nisdown %1\n%0%1\nend\n");
  RunResult r = title.RunWithEvents("click 5 5 down\nidle\nclick 5 5 up\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"１０"});
}

}  // namespace
}  // namespace tarv::testing
