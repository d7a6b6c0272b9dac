// textfield: the field inside the game screen, finished by Enter, Tab or
// Escape, and typing that never reaches the game while the field has focus.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

std::string Title(const std::string& story) {
  return "*define\ngame\n*start\n" + story + "end\n";
}

struct FieldCase {
  const char* name;
  const char* events;
  std::vector<std::string> shown;
};

class TextFields : public ::testing::TestWithParam<FieldCase> {};

// The field starts with the variable's text; getret tells Tab (1) from the
// other finishes (0).
TEST_P(TextFields, TheTextAndTheFinishReachTheScript) {
  TestTitle title;
  title.Script(
      Title("mov $1,\"ab\"\nmov %2,7\ntextfield $1,10,20,209,39,10,20,0\ngetret %2\n「$1」%2\n"));
  RunResult r = title.RunWithEvents(std::string("idle\n") + GetParam().events);
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, GetParam().shown) << r.stderrText;
}

const FieldCase kFieldCases[] = {
    {"EnterFinishes", "text \"c\"\nkey Return\n", {"「abc」０"}},
    {"TabFinishesWithOne", "key Backspace\nkey Tab\n", {"「a」１"}},
    {"EscapeClearsTheText", "key Escape\ntext \"x\"\nkey Return\n", {"「x」０"}},
    {"EscapeOnAnEmptyFieldFinishes", "key Escape\nkey Escape\n", {"「」０"}},
    // Letters that are the skip and debug keys are only typing here.
    {"SkipAndDebugKeysAreTyping", "text \"nd \"\nkey Return\n", {"「abnd 」０"}},
    {"DialogEventsOtherThanTypingChangeNothing", "dialog close\nkey Return\n", {"「ab」０"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TextFields, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextFieldKeys, TypingNeitherSkipsNorOpensTheDebugWindow) {
  TestTitle title;
  title.Script(
      "*define\ndebuglog 1\ngame\n*start\ntextfield $1,0,0,99,19,10,20,0\nisskip %1\n"
      "「$1」%1\nend\n");
  RunResult r = title.RunWithEvents("idle\ntext \"nd\"\nkey Return\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"「nd」０"});
  // An open debug window would have logged the commands after the field.
  EXPECT_FALSE(std::ifstream(title.Folder() + "/debuglog.txt").good());
}

TEST(TextFieldKeys, FullWidthOnlyKeepsTheFieldOpen) {
  TestTitle title;
  title.Script(Title("textfield $1,0,0,99,19,10,20,1\n「$1」\n"));
  RunResult r = title.RunWithEvents("idle\ntext \"アa\"\nkey Return\nkey Backspace\nkey Return\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"「ア」"});
  EXPECT_NE(r.stderrText.find("文字列入力\n全て全角文字で入力してください。"), std::string::npos)
      << r.stderrText;
}

}  // namespace
}  // namespace tarv::testing
