// The command-line splitting of winexec and the CSV field reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/file_commands_csv_fields.h"
#include "engine/file_commands_process.h"

namespace tarv {
namespace {

struct SplitCase {
  const char* name;
  const char* command_line;
  std::vector<std::string> args;
};

class CommandLineSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(CommandLineSplit, GivesTheArguments) {
  EXPECT_EQ(SplitCommandLine(GetParam().command_line), GetParam().args);
}

// Quoted and plain parts that touch form one argument: "a b"c gives a bc. In the two-byte case the
// final quote follows a byte equal to a backslash; it still opens a quoted part, which runs to the
// end and adds nothing.
const SplitCase kSplitCases[] = {
    {"BlanksSeparate", " a\tb  c ", {"a", "b", "c"}},
    {"QuotesGroup", "\"my prog.exe\" \"a b\"c d", {"my prog.exe", "a bc", "d"}},
    {"EmptyQuotedArgument", "a \"\" b", {"a", "", "b"}},
    {"DoubledQuoteInsideQuotes", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
    {"UnclosedQuoteRunsToTheEnd", "a \"b c", {"a", "b c"}},
    {"ShellCharactersAreText", "a;b|c $x `y`", {"a;b|c", "$x", "`y`"}},
    // "ソ" ends in the byte of "\", "表" too; a two-byte character is kept whole.
    {"TwoByteCharacters", "\x83\x5C \x95\x5C\"", {"\x83\x5C", "\x95\x5C"}},
    {"Empty", "   ", {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineSplit, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// reached_end is the end flag after the last listed read, which need not have used up data.
struct FieldCase {
  const char* name;
  std::string data;
  std::vector<std::string> texts;  // fields read in turn as text
  bool reached_end;
};

class CsvTextFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CsvTextFields, ReadInTurn) {
  const FieldCase& c = GetParam();
  size_t pos = 0;
  bool end = false;
  std::vector<std::string> got;
  // pos and end carry over from call to call, so each read starts where the one before stopped.
  for (size_t i = 0; i < c.texts.size(); ++i) got.push_back(ReadCsvTextField(c.data, pos, end));
  EXPECT_EQ(got, c.texts);
  EXPECT_EQ(end, c.reached_end);
  EXPECT_LE(pos, c.data.size());
}

// A read that stops at a separator leaves end false even when nothing follows. The 600-byte field
// keeps 511 bytes and drops the other 89, so the next read gives r. After 510 bytes a two-byte
// character would make 512, so it is left out whole.
const FieldCase kFieldCases[] = {
    {"CommaAndLineFeedSeparate", "a,b\nc", {"a", "b", "c"}, true},
    {"CarriageReturnsDropped", "a\r\nb\r", {"a", "b"}, true},
    {"SeparatorAtTheVeryEndIsNotTheEnd", "a,", {"a"}, false},
    {"PastTheEndGivesEmptyFields", "a", {"a", "", ""}, true},
    {"TwoByteCharacterWhole", "\x83\x2C,x", {"\x83\x2C", "x"}, true},
    {"LoneLeadByteAtTheEnd", "ab\x83", {"ab\x83"}, true},
    {"LongFieldKeeps511Bytes", std::string(600, 'q') + ",r", {std::string(511, 'q'), "r"}, true},
    {"LongFieldNeverEndsInsideACharacter",
     std::string(510, 'q') + "\x82\xA0" + "\n",
     {std::string(510, 'q')},
     false},
};

INSTANTIATE_TEST_SUITE_P(Cases, CsvTextFields, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The third field is a lone carriage return and the fourth is empty, so both give 0; the fifth is
// too large for int32_t and is held at 2147483647. The line feed after it keeps end false until a
// sixth read.
TEST(CsvNumberFields, DropBlanksAndReadTheLeadingNumber) {
  std::string data = " 4 2,\t-7x,\r\n,99999999999\n";
  size_t pos = 0;
  bool end = false;
  std::vector<int32_t> got;
  for (int i = 0; i < 5; ++i) got.push_back(ReadCsvNumberField(data, pos, end));
  EXPECT_EQ(got, (std::vector<int32_t>{42, -7, 0, 0, 2147483647}));
  EXPECT_FALSE(end);
  EXPECT_EQ(ReadCsvNumberField(data, pos, end), 0);
  EXPECT_TRUE(end);
}

TEST(CsvScramble, IsItsOwnInverse) {
  // The explicit length 8 keeps the leading zero byte in the string.
  std::string bytes("\x00\xFF abc\r\n", 8);
  std::string scrambled = bytes;
  ScrambleCsvBytes(scrambled);
  EXPECT_NE(scrambled, bytes);
  ScrambleCsvBytes(scrambled);
  EXPECT_EQ(scrambled, bytes);
}

}  // namespace
}  // namespace tarv
