// Where the script comes from: numbered text files, the scrambled single
// files, and the header line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/script_source.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

std::string Scramble(const std::string& utf8, uint8_t key) {
  std::string bytes = ToSjis(utf8);
  for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ key);
  return bytes;
}

TEST(ScriptLoading, JoinsNumberedFilesInOrder) {
  TestTitle title;
  title.WriteSjis("0.txt", "*define\ngame\n*start\nゼロ\ngoto *one\n");
  title.WriteSjis("1.txt", "*one\nいち\ngoto *five\n");
  title.WriteSjis("5.txt", "*five\nご\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"ゼロ", "いち", "ご"}));
}

// A title file that is a FIFO is not a file that opens: the engine neither
// waits for a writer nor reads it.
class SpecialFile : public ::testing::TestWithParam<const char*> {};

TEST_P(SpecialFile, IsPassedOverWithoutWaiting) {
  TestTitle title;
  title.WriteSjis("0.txt", "*define\ngame\n*start\nゼロ\nend\n");
  ASSERT_EQ(::mkfifo((title.Folder() + "/" + GetParam()).c_str(), 0600), 0);
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"ゼロ"}));
}

INSTANTIATE_TEST_SUITE_P(Fifo, SpecialFile,
                         ::testing::Values("1.txt", "arc.tva", "arc9.tva", "config.txt"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = c == '.' ? '_' : c;
                           return name;
                         });

TEST(ScriptLoading, PlainNumberWinsOverLeadingZero) {
  TestTitle title;
  title.WriteSjis("0.txt", "*define\ngame\n*start\ngoto *one\n");
  title.WriteSjis("1.txt", "*one\n一番\nend\n");
  title.WriteSjis("01.txt", "*one\n零一番\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"一番"}));
}

TEST(ScriptLoading, LeadingZeroFileIsReadAndNamedInErrors) {
  TestTitle title;
  title.WriteSjis("00.txt", "*define\ngame\n*start\nnosuchcommand\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("00.txt line:4\n"), std::string::npos) << r.stderrText;
}

TEST(ScriptLoading, OnlyALaterFileCountsLinesWithinIt) {
  // Only 2.txt: the script starts with two line feeds for files 0 and 1.
  TestTitle title;
  title.WriteSjis("2.txt", "*define\ngame\n*start\nbad_command\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("2.txt line:4\n"), std::string::npos) << r.stderrText;
}

TEST(ScriptLoading, CarriageReturnsAndEndOfFileMarkAreTextMode) {
  TestTitle title;
  title.WriteBytes("0.txt", ToSjis("*define\r\ngame\r\n*start\r\n行\r\nend\r\n\x1Aignored\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"行"}));
}

// The text-mode read byte by byte: only CR right before LF is dropped, the
// first 0x1A ends the file, and each file number adds one line feed.
TEST(ScriptLoading, TextModeReadKeepsEveryOtherByte) {
  struct Case {
    std::string file, text;
  };
  const Case cases[] = {
      {"", ""},
      {"a\r\nb", "a\nb"},
      {"a\rb\r", "a\rb\r"},
      {"\r\r\n\n\r", "\r\n\n\r"},
      {"\n\r\r\n", "\n\r\n"},
      {"ab\r\x1A\ncd", "ab\r"},
      {"\x1A\r\n", ""},
      {"x\r\n\x1A", "x\n"},
      {std::string("n\0ul\r\n", 7), std::string("n\0ul\n", 6)},
      {std::string(70000, 'z') + "\r\n" + std::string(5, 'y'), std::string(70000, 'z') + "\ny"
                                                                                         "yyyy"},
  };
  for (const Case& c : cases) {
    TestTitle title;
    title.WriteBytes("0.txt", c.file);
    std::string joined = JoinScriptFiles(title.Folder(), nullptr);
    EXPECT_EQ(joined, c.text + std::string(100, '\n')) << ::testing::PrintToString(c.file);
  }
}

struct SingleFileCase {
  const char* file;
  uint8_t key;
};

class SingleFileScript : public ::testing::TestWithParam<SingleFileCase> {};

TEST_P(SingleFileScript, IsUnscrambledAndReportsPlainLines) {
  TestTitle title;
  title.WriteBytes(GetParam().file,
                   Scramble("*define\ngame\n*start\n暗号\nbroken_here\n", GetParam().key));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  ASSERT_EQ(r.textLog.size(), 1u);
  EXPECT_EQ(r.textLog[0], "暗号");
  EXPECT_NE(r.stderrText.find(std::string(GetParam().file) + " line:5\n"), std::string::npos)
      << r.stderrText;
}

INSTANTIATE_TEST_SUITE_P(Files, SingleFileScript,
                         ::testing::Values(SingleFileCase{"tvscript.zat", kScriptKeyZat},
                                           SingleFileCase{"tvscript.dat", kScriptKeyDat}));

TEST(ScriptLoading, ZatWinsOverDatAndTextFilesWinOverBoth) {
  TestTitle title;
  title.WriteBytes("tvscript.zat", Scramble("*define\ngame\n*start\nざっと\nend\n", kScriptKeyZat));
  title.WriteBytes("tvscript.dat", Scramble("*define\ngame\n*start\nだっと\nend\n", kScriptKeyDat));
  EXPECT_EQ(title.Run().textLog, (std::vector<std::string>{"ざっと"}));
  title.WriteSjis("0.txt", "*define\ngame\n*start\nテキスト\nend\n");
  EXPECT_EQ(title.Run().textLog, (std::vector<std::string>{"テキスト"}));
}

// The header line sets the global boundary: a variable below it is cleared
// at *start, one at or above it keeps what the definition block gave it.
struct HeaderCase {
  const char* header;
  const char* expected;  // %5 and %250 at *start
};

class HeaderLine : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderLine, SetsTheGlobalBoundary) {
  TestTitle title;
  title.Script(std::string(GetParam().header) +
               "\n*define\nmov %5,7\nmov %250,8\ngame\n*start\n%5、%250\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_EQ(r.textLog.size(), 1u);
  EXPECT_EQ(r.textLog[0], GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, HeaderLine,
    ::testing::Values(HeaderCase{";plain comment", "０、８"},   // default boundary 200
                      HeaderCase{";value300", "０、０"},        // 250 is below 300
                      HeaderCase{";value6", "０、８"},          // 250 is global
                      HeaderCase{";mode800,value0", "７、８"},  // everything global
                      HeaderCase{";mode400,value6", "０、８"},
                      HeaderCase{";mode800 value0", "０、８"},    // only the mode is read
                      HeaderCase{";value0,mode800", "７、８"}));  // only the value is read

}  // namespace
}  // namespace tarv::testing
