// The input boxes (inputstr, input, inputnum) and the field inside the
// screen (textfield), filled through typed text and keys from the event file.
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// A title whose story runs `story` and ends.
std::string Title(const std::string& story) {
  return "*define\ngame\n*start\n" + story + "end\n";
}

struct InputCase {
  const char* name;
  const char* story;   // shows its results as text lines
  const char* events;  // played once the first input box waits
  std::vector<std::string> shown;
  const char* refusal;  // a check's message box (title and text), or ""
};

class InputBoxes : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputBoxes, TheEnteredTextReachesTheVariable) {
  const InputCase& c = GetParam();
  TestTitle title;
  title.Script(Title(c.story));
  RunResult r = title.RunWithEvents(std::string("idle\n") + c.events);
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, c.shown) << r.stderrText;
  if (*c.refusal) {
    EXPECT_NE(r.stderrText.find(c.refusal), std::string::npos) << r.stderrText;
  } else {
    EXPECT_EQ(r.stderrText.find("してください。"), std::string::npos) << r.stderrText;
  }
}

const InputCase kInputCases[] = {
    // Typing stops at the limit: the eleventh byte is refused.
    {"TypingStopsAtTheLimit",
     "inputstr $1,\"名前\",10,0\n「$1」\n",
     "text \"abcdefghijk\"\nkey Return\n",
     {"「abcdefghij」"},
     ""},
    // A two-byte character that does not fit whole is refused, never cut.
    {"NoHalfCharacterAtTheLimit",
     "inputstr $1,\"p\",5,0\n「$1」\n",
     "text \"あいう\"\nkey Return\n",
     {"「あい」"},
     ""},
    {"TwoByteCharactersFillTheLimitExactly",
     "inputstr $1,\"p\",4,0\n「$1」\n",
     "text \"あいう\"\nkey Return\n",
     {"「あい」"},
     ""},
    {"BackspaceTakesAWholeCharacter",
     "inputstr $1,\"p\",10,0\n「$1」\n",
     "text \"aあい\"\nkey Backspace\nkey Backspace\ntext \"b\"\nkey Return\n",
     {"「ab」"},
     ""},
    {"CaretKeysMoveByCharacters",
     "inputstr $1,\"p\",10,0\n「$1」\n",
     "text \"あい\"\nkey Left\ntext \"x\"\nkey Home\nkey Delete\nkey End\ntext \"y\"\nkey Return\n",
     {"「xいy」"},
     ""},
    {"EmptyTextIsRefused",
     "inputstr $1,\"p\",10,0\n「$1」\n",
     "key Return\ntext \"z\"\nkey Return\n",
     {"「z」"},
     "文字列入力\n文字列を入力してください。"},
    // A default longer than the limit is shown but refused on "決定".
    {"LongDefaultIsRefused",
     "input $1,\"p\",\"abcd\",3,0\n「$1」\n",
     "key Return\nkey Backspace\nkey Return\n",
     {"「abc」"},
     "文字列入力\n文字列が長すぎます。"},
    {"DefaultAtTheLimitPasses",
     "input $1,\"p\",\"abc\",3,0\n「$1」\n",
     "key Return\n",
     {"「abc」"},
     ""},
    {"FullWidthOnlyRefusesHalfWidthKana",
     "inputstr $1,\"p\",10,1\n「$1」\n",
     "text \"ｱ\"\nkey Return\nkey Backspace\ntext \"ア\"\nkey Return\n",
     {"「ア」"},
     "文字列入力\n全て全角文字で入力してください。"},
    // The check looks at every character start: a single byte after a
    // two-byte character is found too.
    {"FullWidthOnlyFindsALateSingleByte",
     "inputstr $1,\"p\",10,1\n「$1」\n",
     "text \"アa\"\nkey Return\nkey Backspace\nkey Return\n",
     {"「ア」"},
     "全て全角文字で入力してください。"},
    {"CloseBoxWithoutDefaultDoesNothing",
     "inputstr $1,\"p\",10,0\n「$1」\n",
     "dialog close\ntext \"z\"\nkey Return\n",
     {"「z」"},
     ""},
    {"CloseBoxGivesTheDefault",
     "input $1,\"p\",\"既定\",10,0\n「$1」\n",
     "key Backspace\ndialog close\n",
     {"「既定」"},
     ""},
    {"EscapeIsTheCloseBox",
     "input $1,\"p\",\"既定\",10,0\n「$1」\n",
     "text \"x\"\nkey Escape\n",
     {"「既定」"},
     ""},
    {"TheDecideButtonAnswersToo",
     "inputstr $1,\"p\",10,0\n「$1」\n",
     "text \"q\"\ndialog 1000\n",
     {"「q」"},
     ""},
    {"SizesAreAccepted",
     "inputstr $1,\"p\",10,0,200,100,150,20\n「$1」\n",
     "text \"s\"\nkey Return\n",
     {"「s」"},
     ""},
    {"TwoBoxesInTurn",
     "inputstr $1,\"p\",10,0\ninputstr $2,\"q\",10,0\n「$1$2」\n",
     "text \"a\"\nkey Return\nidle\ntext \"b\"\nkey Return\n",
     {"「ab」"},
     ""},
    {"NumberWithMinus",
     "inputnum %1,\"n\"\n「%1」\n",
     "text \"-12\"\nkey Return\n",
     {"「－１２」"},
     ""},
    {"EmptyNumberIsZero", "inputnum %1,\"n\"\n「%1」\n", "key Return\n", {"「０」"}, ""},
    {"MinusAfterADigitIsRefused",
     "inputnum %1,\"n\"\n「%1」\n",
     "text \"1-2\"\nkey Return\nkey Backspace\nkey Backspace\nkey Return\n",
     {"「１」"},
     "数値入力\n数値を入力してください。"},
    {"PlusSignIsRefused",
     "inputnum %1,\"n\"\n「%1」\n",
     "text \"+5\"\nkey Return\nkey Home\nkey Delete\nkey Return\n",
     {"「５」"},
     "数値入力\n数値を入力してください。"},
    // Numbers wrap around at 32 bits as every number of the engine.
    {"NumberWrapsAround",
     "inputnum %1,\"n\"\n「%1」\n",
     "text \"4294967297\"\nkey Return\n",
     {"「１」"},
     ""},
    {"NumberWrapsToTheLowest",
     "inputnum %1,\"n\"\n「%1」\n",
     "text \"2147483648\"\nkey Return\n",
     {"「－２１４７４８３６４８」"},
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, InputBoxes, ::testing::ValuesIn(kInputCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Typing stops at 255 bytes, the most an input result holds, whatever the
// limit says; the 255th byte still goes in.
TEST(InputBoxLimits, TypingStopsAt255Bytes) {
  TestTitle title;
  title.Script(Title("inputstr $1,\"p\",1000,0\n「$1」\n"));
  RunResult r = title.RunWithEvents("idle\ntext \"" + std::string(254, 'a') + "\"\ntext \"bc\"\n" +
                                    "key Return\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"「" + std::string(254, 'a') + "b」"});
}

// A dialog opened from the menu during a click wait: once it closes, the
// event file's next idle waits for the click wait again.
TEST(InputBoxNesting, TheWaitAroundADialogIsAnnouncedAgain) {
  TestTitle title;
  title.Script(Title("click\nＡ\n"));
  RunResult r =
      title.RunWithEvents("idle\nmenu 40024\nidle\ndialog 1007 30\ndialog close\nidle\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

// systemcall savedlg and loaddlg: their dialog waits until OK or Cancel.
TEST(SaveLoadDialogs, OkAndCancelCloseThem) {
  for (const char* call : {"savedlg", "loaddlg"}) {
    for (const char* button : {"1", "2"}) {
      TestTitle title;
      title.Script(Title(std::string("systemcall ") + call + "\nＡ\n"));
      RunResult r =
          title.RunWithEvents(std::string("idle\ndialog 1004 0\ndialog ") + button + "\nidle\n");
      EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
      EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"}) << call << " " << button;
    }
  }
}

TEST(InputBoxErrors, TheFirstArgumentMustBeAVariableOfItsKind) {
  struct Case {
    const char* command;
    const char* message;
  };
  for (const Case& c : {
           Case{"inputstr %1,\"p\",10,0", "構文エラー\ninputstrの第一引数は文字変数です。\n"},
           Case{"input %1,\"p\",\"d\",10,0", "構文エラー\ninputの第一引数は文字変数です。\n"},
           Case{"inputnum $1,\"p\"", "構文エラー\ninputnumの第一引数は数字変数です。\n"},
           Case{"textfield %1,0,0,99,19,10,20,0",
                "エラー\ntextfield命令の第一引数は文字列変数です\n"},
       }) {
    TestTitle title;
    title.Script(Title(std::string(c.command) + "\n"));
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1) << c.command;
    EXPECT_EQ(r.stderrText.rfind(c.message, 0), 0u) << r.stderrText;
  }
}

}  // namespace
}  // namespace tarv::testing
