// The debug window: the trace of commands and value reads in
// "debuglog.txt", the step pause, the "d" key and the variable setter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Binary mode keeps the "\r\n" pairs and the Shift-JIS bytes as they stand on disk, so a log can
// be compared byte for byte. A file that cannot be opened yields an empty string, which makes the
// comparisons below fail without a separate open check.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The log lines of one traced command (Shift-JIS, as the file holds them).
std::string CommandLines(const char* file, int line, const char* name, const char* text) {
  // A call with "0.txt", 6, "mov" and "mov %2,5" gives "0.txt line:6 命令:mov", CR LF, then "> mov
  // %2,5", CR LF. The access lines are appended by the tests themselves, as they end in a bare
  // "\n".
  return ToSjis(std::string(file) + " line:" + std::to_string(line) + " 命令:" + name + "\r\n> " +
                text + "\r\n");
}

const char* kTracedDefine = "*define\ndebuglog 1\ncreatedebugwindow\ngame\n*start\n";

// The whole file is compared, so an entry for a label or a comment would fail the test. Only "mov
// %1,%2" has an access line: it reads %2, while "mov %2,5" merely writes it.
TEST(DebugLog, TracesEachCommandWithItsFileLineAndReads) {
  TestTitle title;
  title.Script(std::string(kTracedDefine) + "mov %2,5\nmov %1,%2\ngoto *second\n");
  title.WriteSjis("1.txt", "; the second file\n*second\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  std::string expected =
      CommandLines("0.txt", 4, "game", "game") + CommandLines("0.txt", 6, "mov", "mov %2,5") +
      CommandLines("0.txt", 7, "mov", "mov %1,%2") + ToSjis("数字変数%2へアクセス：値5\n") +
      CommandLines("0.txt", 8, "goto", "goto *second") + CommandLines("1.txt", 3, "end", "end");
  EXPECT_EQ(ReadFile(title.Folder() + "/debuglog.txt"), expected);
}

struct AccessCase {
  const char* name;
  // Either empty or whole lines ending in "\n", because it is pasted straight in front of
  // "debuglog 1" and its newlines are counted for the line number.
  const char* define;
  const char* command;
  const char* access;  // the access lines the command writes
};

// Each case runs the same script with one extra command, after $1 has been set to "x" and %3 to 9.
class DebugLogAccess : public ::testing::TestWithParam<AccessCase> {};

TEST_P(DebugLogAccess, EachReadWritesItsLine) {
  const AccessCase& c = GetParam();
  TestTitle title;
  title.Script(std::string("*define\n") + c.define +
               "debuglog 1\ncreatedebugwindow\ngame\n*start\nmov $1,\"x\"\nmov %3,9\n" + c.command +
               "\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  std::string log = ReadFile(title.Folder() + "/debuglog.txt");
  int line = 8 + static_cast<int>(std::count(c.define, c.define + std::strlen(c.define), '\n'));
  std::string head = CommandLines("0.txt", line, "mov", c.command);
  size_t at = log.find(head);
  ASSERT_NE(at, std::string::npos) << log;
  std::string tail = ToSjis(std::string(c.access)) + CommandLines("0.txt", line + 1, "end", "end");
  // Everything after the command's header is compared, up to the end of the log, so a missing,
  // repeated or additional access line fails, as does one written after the entry for "end".
  EXPECT_EQ(log.substr(at + head.size()), tail);
}

// The bracket case shows the order: the inner read of %3 is logged first (9), then the value of
// the whole expression (9 + 1 = 10). The array case reads an element the script never assigned, so
// it expects 0.
const AccessCase kAccessCases[] = {
    {"NumberVariable", "", "mov %1,%3", "数字変数%3へアクセス：値9\n"},
    {"StringVariable", "", "mov $2,$1", "文字列変数$1へアクセス：値\"x\"\n"},
    {"Alias", "numalias seven,7\n", "mov %1,seven", "エイリアスsevenへアクセス：値7\n"},
    {"Bracket", "", "mov %1,[%3+1]", "数字変数%3へアクセス：値9\n[]内の式の値10\n"},
    {"ArrayElement", "dim ?1[3]\n", "mov %1,?1[2]", "配列変数?1へアクセス：値0\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DebugLogAccess, ::testing::ValuesIn(kAccessCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DebugLog, NothingIsWrittenWithoutDebuglog) {
  TestTitle title;
  title.Script("*define\ncreatedebugwindow\ngame\n*start\nmov %1,%2\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  // The file must not exist at all; a log created but left empty would open and fail this check.
  EXPECT_FALSE(std::ifstream(title.Folder() + "/debuglog.txt").good());
}

// The search resumes one character past the start of a match, so overlapping matches count too:
// "aa" occurs twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Ticking the step box pauses after every command until unticked.
TEST(DebugStep, PausesAfterEachCommandWhileTheBoxIsTicked) {
  TestTitle title;
  title.Script(
      "*define\ncreatedebugwindow\ngame\n*start\nclick\nmov %1,1\nclick\nmov %1,2\n"
      "mov %1,3\nend\n");
  // The first "idle" holds the tick until the script waits at its first "click". That command and
  // "mov %1,1" then each pause, giving two. The second "idle" reaches the next click wait, where
  // the box is unticked, so the last two movs run without a pause.
  RunResult r = title.RunWithEvents("idle\ndialog 1009 1\nclick\nidle\ndialog 1009\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  // After the first click and the first mov; the second click wait unticks it.
  EXPECT_EQ(Count(r.stderrText, "ステップ実行\nステップ実行中\n"), 2u) << r.stderrText;
}

// The script turns on "debuglog" but has no "createdebugwindow", so the log can only come from the
// key pressed during the click wait. The mov after that wait must appear in it.
TEST(DebugWindowKey, DOpensTheWindowForTextFileScripts) {
  TestTitle title;
  title.Script("*define\ndebuglog 1\ngame\n*start\nclick\nmov %1,1\nend\n");
  RunResult r = title.RunWithEvents("idle\nkey d\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_NE(ReadFile(title.Folder() + "/debuglog.txt").find(ToSjis("命令:mov")), std::string::npos);
}

TEST(DebugWindowKey, DDoesNothingForTheScrambledScript) {
  TestTitle title;
  std::string script = ToSjis("*define\ndebuglog 1\ngame\n*start\nclick\nmov %1,1\nend\n");
  // The script is the same as in the test above except for this XOR, and it is stored under
  // another file name, so the absent log comes down to how the script is supplied.
  for (char& c : script) c = static_cast<char>(c ^ 0x5A);
  title.WriteBytes("tvscript.dat", script);
  RunResult r = title.RunWithEvents("idle\nkey d\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_FALSE(std::ifstream(title.Folder() + "/debuglog.txt").good());
}

// The window is closed while "click" is waiting. The entry for "click" is already in the log by
// then, and the mov that follows must leave none.
TEST(DebugWindowKey, TheCloseBoxEndsTheTrace) {
  TestTitle title;
  title.Script("*define\ndebuglog 1\ncreatedebugwindow\ngame\n*start\nclick\nmov %1,1\nend\n");
  RunResult r = title.RunWithEvents("idle\ndialog close\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  std::string log = ReadFile(title.Folder() + "/debuglog.txt");
  EXPECT_NE(log.find(ToSjis("命令:click")), std::string::npos);
  EXPECT_EQ(log.find(ToSjis("命令:mov")), std::string::npos);
}

// A stray dialog event is not an error: the run notes it on stderr, the next event still ends the
// click wait, and the text is shown.
TEST(DialogEvents, IgnoredWithANoteWhenNoDialogIsOpen) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nclick\nＡ\nend\n");
  RunResult r = title.RunWithEvents("idle\ndialog 1006 5\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
  EXPECT_NE(r.stderrText.find("dialog event ignored: no dialog is open"), std::string::npos);
}

// The script sets %4095 to 1 beforehand, so "「１」" means the entry changed nothing and "「４２」" means
// it was stored. 4095 is accepted, while 4096 and -1 are refused.
struct SetterCase {
  const char* variable;
  const char* shown;
};

class VariableSetter : public ::testing::TestWithParam<SetterCase> {};

// With "trace.582" the version entry asks for a variable number and a value.
TEST_P(VariableSetter, SetsTheNumberedVariable) {
  TestTitle title;
  title.WriteBytes("trace.582", "");
  title.Script("*define\ngame\n*start\nmov %4095,1\nclick\n「%4095」\nend\n");
  // The first text and Return answer the prompt for the number, the second pair the prompt for the
  // value. The last click ends the script's wait so that it can print %4095.
  RunResult r = title.RunWithEvents(std::string("idle\nmenu 40005\ntext \"") + GetParam().variable +
                                    "\"\nkey Return\ntext \"42\"\nkey Return\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{GetParam().shown});
  EXPECT_EQ(r.stderrText.find("バージョン情報"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cases, VariableSetter,
                         ::testing::Values(SetterCase{"4095", "「４２」"},
                                           SetterCase{"4096", "「１」"},
                                           SetterCase{"-1", "「１」"}));

// The same menu number as above, in a title folder where the test writes no "trace.582".
TEST(VariableSetterOff, WithoutTheMarkerTheVersionBoxShows) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nclick\nend\n");
  RunResult r = title.RunWithEvents("idle\nmenu 40005\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find("バージョン情報"), std::string::npos);
}

}  // namespace
}  // namespace tarv::testing
