// Script-level tests of the file, CSV and program commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive_writer.h"
#include "tests/engine/variable_commands_test_support.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives the same empty string as an empty file, so a caller that must
// tell them apart checks first, as with AwaitFile.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Waits (at most 10 s) for a file that a program started by the engine
// writes after the engine may have ended.
bool AwaitFile(const fs::path& path) {
  // An empty file counts as not yet written, because a writer creates the file before its bytes
  // arrive.
  for (int i = 0; i < 1000; ++i) {
    std::error_code ec;
    if (fs::exists(path, ec) && fs::file_size(path, ec) > 0) return true;
    usleep(10000);
  }
  return false;
}

// The text log form of a number shown with "=%0": the "=" of the text line, then the digits as
// Wide gives them. Literal expectations such as "=keep" carry the same "=".
std::string N(int value) {
  return "=" + Wide(std::to_string(value));
}

using Files = std::vector<std::pair<std::string, std::string>>;  // name, bytes

// The files are in place before the engine starts, and shown must equal the whole text log in
// order, so a story has to show each value it wants checked.
struct FileCase {
  const char* name;
  Files files;  // written as they are
  const char* definitions;
  const char* story;
  std::vector<std::string> shown;
};

class FileCommandValues : public ::testing::TestWithParam<FileCase> {};

TEST_P(FileCommandValues, ShowTheExpectedValues) {
  const FileCase& c = GetParam();
  TestTitle title;
  for (const auto& [name, bytes] : c.files) title.WriteBytes(name, bytes);
  title.Script(StoryScript(c.definitions, c.story));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, c.shown);
}

// In the first case "data\\save.txt" finds Data/Save.TXT and gives 1, while the folder "data"
// gives 0: a folder is not a file here. The zero-byte case passes length 5, since the literal
// alone would end at "ab". In the filecreate case "A.TXT" must truncate the existing a.txt, so the
// text read back has length 0 instead of 3.
const FileCase kPlainFileCases[] = {
    {"FileexistIgnoresCaseAndSeparator",
     {{"Data/Save.TXT", "x"}},
     "",
     "fileexist %0,\"data\\save.txt\"\nfileexist %1,\"data/none.txt\"\nfileexist "
     "%2,\"data\"\n=%0\n="
     "%1\n=%2\n",
     {N(1), N(0), N(0)}},
    {"ReadfileReadsTheWholeFile",
     {{"note.txt", ToSjis("abc,あ")}},
     "",
     "readfile $0,\"NOTE.txt\"\n=$0\n",
     {"=abc,あ"}},
    {"ReadfileReadsLongFiles",
     {{"big.txt", std::string(2000, 'z')}},
     "",
     "readfile $0,\"big.txt\"\nlen %0,$0\n=%0\n",
     {N(2000)}},
    {"ReadfileStopsAtAZeroByte",
     {{"z.bin", std::string("ab\0cd", 5)}},
     "",
     "readfile $0,\"z.bin\"\n=$0\n",
     {"=ab"}},
    {"ReadfileOfAMissingFileKeepsTheValue",
     {},
     "",
     "mov $0,\"keep\"\nreadfile $0,\"none.txt\"\n=$0\n",
     {"=keep"}},
    {"FilecreateTruncatesAndFileremoveDeletes",
     {{"a.txt", "old"}},
     "",
     "filecreate \"A.TXT\"\nreadfile $0,\"a.txt\"\nlen %0,$0\nfilecreate "
     "\"b.txt\"\nfileexist %1,\"b.txt\"\nfileremove \"B.txt\"\nfileexist %2,\"b.txt\"\nfileremove "
     "\"none.txt\"\n=%0\n=%1\n=%2\n",
     {N(0), N(1), N(0)}},
    {"ChkdbgSeesTheMarkerFile", {{"70843852", ""}}, "chkdbg %300\n", "=%300\n", {N(1)}},
    {"ChkdbgWithoutTheMarkerFile", {}, "chkdbg %300\n", "=%300\n", {N(0)}},
    {"SwitchesRun", {}, "globalon\ndebuglog 1\n", "debuglog 0\n=%0\n", {N(0)}},
};

// Line ends separate fields just as commas do. In the first case the reads give 山田 and 42, then
// 鈴木, then 7 out of " 7 "; csveof is still 0 there because a line break follows the 7, and turns 1
// after one more read finds nothing. With intlimit 3,0,10 the field 25 is stored in %3 as 10,
// while $3 keeps "25".
const FileCase kCsvReadCases[] = {
    {"ReadsTextAndNumbers",
     {{"a.csv", ToSjis("山田,42\r\n鈴木, 7 \r\n")}},
     "",
     "csvopen \"A.csv\",\"r\"\ncsvread $1,%2\n=$1\n=%2\ncsvread $3\ncsveof %5\ncsvread "
     "%4\ncsveof %6\ncsvread $7\ncsveof %8\ncsvclose\n=$3\n=%4\n=%5\n=%6\n=$7\n=%8\n",
     {"=山田", N(42), "=鈴木", N(7), N(0), N(0), "=", N(1)}},
    {"MoreTargetsContinueIntoTheNextLine",
     {{"a.csv", "a,b\nc"}},
     "",
     "csvopen \"a.csv\",\"r\"\ncsvread $0,$1,$2\ncsveof %0\n=$0\n=$1\n=$2\n=%0\n",
     {"=a", "=b", "=c", N(1)}},
    {"EmptyNumberFieldIsZero",
     {{"a.csv", ",x\n"}},
     "",
     "mov %0,9\ncsvopen \"a.csv\",\"r\"\ncsvread %0,$0\n=%0\n=$0\n",
     {N(0), "=x"}},
    {"CsvreadAppliesTheLimits",
     {{"a.csv", "25,25"}},
     "intlimit 3,0,10\n",
     "csvopen \"a.csv\",\"r\"\ncsvread %3,$3\n=%3\n=$3\n",
     {N(10), "=25"}},
    {"UnknownModeKeepsThePreviousMode",
     {{"a.csv", "1,2"}},
     "",
     "csvopen \"a.csv\",\"r\"\ncsvclose\ncsvclose\ncsvopen \"a.csv\",\"R\"\ncsvread %0,%1\n=%1\n",
     {N(2)}},
    // Before any mode was given, a mode not understood reads: the file the
    // script meant to read is never replaced.
    {"UnknownFirstModeReads",
     {{"a.csv", "1,2"}},
     "",
     "csvopen \"a.csv\",\"x\"\ncsvread %0,%1\ncsvclose\ncsvopen \"a.csv\",\"r\"\ncsvread "
     "%2,%3\n=%1\n=%3\n",
     {N(2), N(2)}},
};

// GoogleTest takes letters, digits and underscores in these names and needs them unique within an
// instantiation, so the case names must follow that. The prefixes PlainFiles and CsvRead let two
// tables share one test body.
INSTANTIATE_TEST_SUITE_P(PlainFiles, FileCommandValues, ::testing::ValuesIn(kPlainFileCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(CsvRead, FileCommandValues, ::testing::ValuesIn(kCsvReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct CsvWriteCase {
  const char* name;
  const char* definitions;
  const char* story;  // writes out.csv
  std::string bytes;  // what out.csv holds afterwards
};

class CsvWrites : public ::testing::TestWithParam<CsvWriteCase> {};

TEST_P(CsvWrites, LeaveTheExpectedFile) {
  const CsvWriteCase& c = GetParam();
  TestTitle title;
  // Old contents would show through if opening for writing appended or overwrote in place.
  title.WriteBytes("out.csv", "previous contents");
  title.Script(StoryScript(c.definitions, c.story));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(ReadBytes(fs::path(title.Folder()) / "out.csv"), c.bytes);
  // No entry with ".tarv-" in its name may remain, whether csvclose or the end of the run closed
  // the file.
  for (const fs::directory_entry& e : fs::directory_iterator(title.Folder())) {
    EXPECT_EQ(e.path().filename().string().find(".tarv-"), std::string::npos) << e.path();
  }
}

// In the first case \r\n stands between the records and not after the last: "山田,42\r\n-3,x", where
// 42 is %0+1 with %0 at 41. The last case has no csvclose, so the engine must complete the file
// when the run ends.
const CsvWriteCase kCsvWriteCases[] = {
    {"RecordsAreSeparatedNotTerminated", "",
     "mov %0,41\ncsvopen \"OUT.csv\",\"w\"\ncsvwrite \"山田\",%0+1\ncsvwrite -3 , "
     "\"x\"\ncsvclose\n",
     ToSjis("山田,42\r\n-3,x")},
    {"AliasesAndStringExpressions", "numalias n,7\nstralias s,\"名\"\n",
     "mov $0,\"b\"\ncsvopen \"out.csv\",\"w\"\ncsvwrite n,s,\"a\"+$0\ncsvclose\n",
     ToSjis("7,名,ab")},
    {"OpenAndCloseLeavesAnEmptyFile", "", "csvopen \"out.csv\",\"w\"\ncsvclose\n", ""},
    {"TheEndOfTheRunClosesTheFile", "", "csvopen \"out.csv\",\"w\"\ncsvwrite \"last\"\n", "last"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CsvWrites, ::testing::ValuesIn(kCsvWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the first pass %0 is 0, so the story creates the marker, writes "x" and restarts without
// csvclose. In the second it jumps to *again, where readfile needs the finished file and csvopen
// would report two open files if the first were still open.
TEST(CsvReset, ClosesTheOpenFile) {
  for (const char* restart : {"reset", "definereset"}) {
    TestTitle title;
    // The marker file tells the second pass from the first.
    title.Script(StoryScript("", std::string("fileexist %0,\"marker\"\nif %0==1 goto *again\n") +
                                     "filecreate \"marker\"\ncsvopen \"out.csv\",\"w\"\n"
                                     "csvwrite \"x\"\n" +
                                     restart +
                                     "\n*again\nreadfile $0,\"out.csv\"\n=$0\n"
                                     "csvopen \"out.csv\",\"r\"\ncsvread $1\n=$1\n"));
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, (std::vector<std::string>{"=x", "=x"})) << restart;
  }
}

TEST(CsvScrambled, RoundTripsWithOneByteKey) {
  TestTitle title;
  title.Script(
      StoryScript("",
                  "csvopen \"s.csv\",\"wc\"\ncsvwrite \"山田\",42\ncsvwrite \"b\"\ncsvclose\n"
                  "csvopen \"s.csv\",\"rc\"\ncsvread $1,%2,$3\ncsvclose\n=$1\n=%2\n=$3\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"=山田", N(42), "=b"}));
  std::string plain = ToSjis("山田,42\r\nb");
  std::string stored = ReadBytes(fs::path(title.Folder()) / "s.csv");
  // Scrambling must keep the length; the check also keeps the loop below inside both strings.
  ASSERT_EQ(stored.size(), plain.size());
  EXPECT_NE(stored, plain);
  // With a one-byte XOR key, stored[i] ^ plain[i] is that key at each position, so comparing with
  // byte 0 proves it constant without fixing its value. The inequality above rules out a key of
  // zero.
  for (size_t i = 1; i < plain.size(); ++i) {
    EXPECT_EQ(stored[i] ^ plain[i], stored[0] ^ plain[0]) << "byte " << i;
  }
}

// The helper kills its parent process, so winexec must start it directly for the engine to be what
// dies. Waiting (1) holds the script at that line, so the run never reaches the normal end that
// would complete the CSV file.
TEST(CsvWriteSafety, ACrashKeepsThePreviousFile) {
  TestTitle title;
  title.WriteBytes("out.csv", "old");
  title.Script(
      StoryScript("", std::string("csvopen \"out.csv\",\"w\"\ncsvwrite \"new\"\nwinexec \"") +
                          TARV_NOTIFY_HELPER + " kill-parent\",1\n"));
  RunResult r = title.Run();
  // Death by a signal is reported as 128 plus its number; SIGKILL is 9, giving 137.
  EXPECT_EQ(r.exitStatus, 128 + 9);
  EXPECT_EQ(ReadBytes(fs::path(title.Folder()) / "out.csv"), "old");
}

struct ErrorCase {
  const char* name;
  Files files;
  const char* definitions;
  const char* story;
  const char* title;
  const char* text;
};

class FileCommandErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FileCommandErrors, EndTheRunWithTheReport) {
  const ErrorCase& c = GetParam();
  TestTitle title;
  for (const auto& [name, bytes] : c.files) title.WriteBytes(name, bytes);
  // The added "=%0" would log a line if the engine went on after the failing statement, which is
  // why the text log must stay empty.
  title.Script(StoryScript(c.definitions, std::string(c.story) + "\n=%0\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_TRUE(StartsWith(r.stderrText, ErrorStart(c.title, c.text))) << r.stderrText;
  EXPECT_TRUE(r.textLog.empty());
}

// A wrong first argument gives the title エラー for fileexist but 構文エラー for readfile, csveof and
// chkdbg. The file inside folder.csv is there to make folder.csv a folder, so that csvopen for
// writing fails at once. The nofolder case shows that missing folders are not created.
const ErrorCase kFileErrors[] = {
    {"FileexistFirstArgument",
     {},
     "",
     "fileexist $0,\"a\"",
     "エラー",
     "fileexistの第一引数は数字変数です。"},
    {"ReadfileFirstArgument",
     {},
     "",
     "readfile %0,\"a\"",
     "構文エラー",
     "readfileの第一引数は文字変数です。"},
    {"CsveofFirstArgument", {}, "", "csveof $0", "構文エラー", "csveofの第一引数は数字変数です。"},
    {"ChkdbgFirstArgument",
     {},
     "chkdbg $0\n",
     "",
     "構文エラー",
     "chkdbgの第一引数は数字変数です。"},
    {"TwoCsvFiles",
     {{"a.csv", "1"}},
     "",
     "csvopen \"a.csv\",\"r\"\ncsvopen \"b.csv\",\"w\"",
     "エラー",
     "CSVファイルを二つ同時に開こうとしました。"},
    {"CsvreadWithoutFile", {}, "", "csvread %0", "エラー", "csvファイルを開いていません。"},
    {"CsvwriteWithoutFile", {}, "", "csvwrite 1", "エラー", "csvファイルを開いていません。"},
    {"CsveofWithoutFile", {}, "", "csveof %0", "エラー", "csvファイルを開いていません。"},
    {"CsvwriteAfterClose",
     {},
     "",
     "csvopen \"a.csv\",\"w\"\ncsvclose\ncsvwrite 1",
     "エラー",
     "csvファイルを開いていません。"},
    {"CsvreadTarget",
     {{"a.csv", "1"}},
     "",
     "csvopen \"a.csv\",\"r\"\ncsvread ?0",
     "エラー",
     "csvreadの指定が間違っています。"},
    {"CsvwriteUnknownName",
     {},
     "",
     "csvopen \"a.csv\",\"w\"\ncsvwrite 1,foo",
     "エラー",
     "csvwriteの指定が間違っています。"},
    {"CsvopenMissingFile",
     {},
     "",
     "csvopen \"none.csv\",\"r\"",
     "エラー",
     "csvファイルが開けません。"},
    {"CsvopenAFolderForWriting",
     {{"folder.csv/inside.txt", "x"}},
     "",
     "csvopen \"folder.csv\",\"w\"",
     "エラー",
     "csvファイルが開けません。"},
    {"CsvopenMissingFolder",
     {},
     "",
     "csvopen \"nofolder/a.csv\",\"w\"",
     "エラー",
     "csvファイルが開けません。"},
    {"CsvreadOnAFileForWriting",
     {},
     "",
     "csvopen \"a.csv\",\"w\"\ncsvread %0",
     "エラー",
     "csvreadは読み込み用に開いたcsvファイルにしか使えません。"},
    {"CsvwriteOnAFileForReading",
     {{"a.csv", "1"}},
     "",
     "csvopen \"a.csv\",\"r\"\ncsvwrite 1",
     "エラー",
     "csvwriteは書き込み用に開いたcsvファイルにしか使えません。"},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileCommandErrors, ::testing::ValuesIn(kFileErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// --- files inside archives -----------------------------------------------------

std::string ArchiveOf(const std::vector<std::pair<std::string, std::string>>& stored,
                      uint8_t kind = 0) {
  // The one kind applies to all entries. In the tests below kind 0 reads back as stored, readfile
  // refuses kind 1, and kind 3 reads as empty.
  std::vector<ArchiveWriterEntry> entries;
  for (const auto& [name, bytes] : stored) {
    entries.push_back({name, kind, std::vector<uint8_t>(bytes.begin(), bytes.end()),
                       static_cast<uint32_t>(bytes.size())});
  }
  std::vector<uint8_t> archive = *BuildArchiveBytes(entries, 0);
  return std::string(archive.begin(), archive.end());
}

struct ArchiveCase {
  const char* name;
  const char* definitions;
  const char* story;
  std::vector<std::string> shown;
};

class ArchivedFiles : public ::testing::TestWithParam<ArchiveCase> {};

TEST_P(ArchivedFiles, AreFoundInArchiveMode) {
  const ArchiveCase& c = GetParam();
  TestTitle title;
  title.WriteBytes(
      "arc.tva", ArchiveOf({{"data\\a.csv", ToSjis("山田,42")}, {"note.txt", "from the archive"}}));
  title.WriteBytes("loose.txt", "loose");
  title.Script(StoryScript(c.definitions, c.story));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, c.shown);
  // Nothing is left in the title folder but what was there.
  EXPECT_EQ(std::distance(fs::directory_iterator(title.Folder()), fs::directory_iterator()), 6)
      << "0.txt, arc.tva, loose.txt and the runner's three files";
}

// In archive mode "DATA/A.csv" matches the entry data\a.csv despite case and separator, and
// loose.txt is still found outside the archive. Without tva the archive is present too, yet
// fileexist gives 0.
const ArchiveCase kArchiveCases[] = {
    {"FileexistInArchiveMode",
     "tva\n",
     "fileexist %0,\"DATA/A.csv\"\nfileexist %1,\"loose.txt\"\nfileexist %2,\"none.txt\"\n=%0\n="
     "%1\n=%2\n",
     {N(1), N(1), N(0)}},
    {"FileexistWithoutArchiveMode", "", "fileexist %0,\"data\\a.csv\"\n=%0\n", {N(0)}},
    {"ReadfileFromTheArchive", "tva\n", "readfile $0,\"note.txt\"\n=$0\n", {"=from the archive"}},
    {"CsvopenFromTheArchive",
     "tva\n",
     "csvopen \"data\\a.csv\",\"r\"\ncsvread $0,%0\ncsvclose\n=$0\n=%0\n",
     {"=山田", N(42)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ArchivedFiles, ::testing::ValuesIn(kArchiveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The parameterized test registers as Cases/ArchivedFiles, so plain tests can share the name. The
// archive is named by arc, without tva, and the library after the bar is not in the title folder.
// Its bytes "7,x" come back whole from readfile, and as 7 and "x" from csvread.
TEST(ArchivedFiles, ArchivesRegisteredWithArcAreRead) {
  TestTitle title;
  std::vector<ArchiveWriterEntry> entries = {
      {"b.csv", 0, {'7', ',', 'x'}, 3},
  };
  std::vector<uint8_t> plain = *BuildArchiveBytes(entries, 0, ArchiveLayout::Plain);
  title.WriteBytes("data/pack.bin", std::string(plain.begin(), plain.end()));
  title.Script(StoryScript("arc \"data\\pack.bin|scrunarc.dll\"\n",
                           "readfile $0,\"B.csv\"\ncsvopen \"b.csv\",\"r\"\ncsvread %0,$1\n"
                           "fileexist %1,\"b.csv\"\n=$0\n=%0\n=$1\n=%1\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  // fileexist looks only into the numbered archives.
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"=7,x", N(7), "=x", N(0)}));
}

TEST(ArchivedFiles, APictureEntryCannotBeReadAsAFile) {
  TestTitle title;
  title.WriteBytes("arc.tva", ArchiveOf({{"pic.bmp", "not a picture"}}, 1));
  title.Script(StoryScript("tva\n", "readfile $0,\"pic.bmp\"\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_TRUE(StartsWith(r.stderrText, ErrorStart("エラー", "pic.bmpが開けませんでした。")))
      << r.stderrText;
}

// A missing file leaves $0 as it was, but this entry counts as read: "keep" is replaced by empty
// text.
TEST(ArchivedFiles, AnEntryOfAnUnknownKindReadsAsAnEmptyFile) {
  TestTitle title;
  title.WriteBytes("arc.tva", ArchiveOf({{"odd.txt", "stored bytes"}}, 3));
  title.Script(StoryScript("tva\n", "mov $0,\"keep\"\nreadfile $0,\"odd.txt\"\n=$0\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"="}));
}

// The script's "saves" must match the existing folder Saves, so that no second folder is needed.
TEST(Filecreate, GivesANewFileTheUtf8FormOfItsName) {
  TestTitle title;
  fs::create_directory(fs::path(title.Folder()) / "Saves");
  title.Script(StoryScript("", "filecreate \"saves\\新規.txt\"\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_TRUE(fs::exists(fs::path(title.Folder()) / "Saves" / "新規.txt"));
}

// --- winexec and shell ------------------------------------------------------

std::string Helper(const std::string& arguments) {
  // winexec splits its command line at blanks, so the helper's path must contain none.
  return std::string(TARV_NOTIFY_HELPER) + " " + arguments;
}

// shown holds "=after" when the script went on past winexec, and is empty when the engine ended
// there.
struct WinexecCase {
  const char* name;
  std::string command_line;
  int wait;
  int exit_status;
  std::vector<std::string> shown;
};

class Winexec : public ::testing::TestWithParam<WinexecCase> {};

TEST_P(Winexec, ContinuesOrEndsAsTheProgramSays) {
  const WinexecCase& c = GetParam();
  TestTitle title;
  title.Script(StoryScript(
      "", "winexec \"" + c.command_line + "\"," + std::to_string(c.wait) + "\n=after\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, c.exit_status) << r.stderrText;
  EXPECT_EQ(r.textLog, c.shown);
}

// With wait 1 the helper's "end" stops the engine with status 0, and an exit without a word counts
// as continue. With wait 0 the helper gets no notification variable, so its "end" has nowhere to
// go.
const WinexecCase kWinexecCases[] = {
    {"EndEndsTheEngine", Helper("end"), 1, 0, {}},
    {"ExitCountsAsContinue", Helper("exit"), 1, 0, {"=after"}},
    {"NoWaitGoesOnAtOnce", Helper("end"), 0, 0, {"=after"}},
    {"AProgramThatCannotStartIsNotWaitedFor", "tarv-no-such-program", 1, 0, {"=after"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Winexec, ::testing::ValuesIn(kWinexecCases),
                         [](const auto& info) { return std::string(info.param.name); });

// If winexec waited for the program to exit, the file go could not appear and the helper would
// write "timeout" after 10 s; "seen" proves that both ran at once.
TEST(WinexecWait, ContinueLineEndsTheWaitWhileTheProgramRuns) {
  TestTitle title;
  // The program waits for a file that only the script after winexec creates.
  title.Script(StoryScript("", "winexec \"" + Helper("continue go") + "\",1\nfilecreate \"go\"\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  fs::path result = fs::path(title.Folder()) / "go.result";
  ASSERT_TRUE(AwaitFile(result));
  EXPECT_EQ(ReadBytes(result), "seen");
}

// The two blanks after one must not make an empty argument, and $HOME;echo must arrive as it
// stands. 日本 is Shift-JIS in cmd.txt and must reach the program as UTF-8. The relative out.txt has
// to land in the title folder, so the program must start there. The helper's last line tells
// whether it got the notification variable, which goes to a waited program alone.
TEST(WinexecArguments, SplitLikeAWindowsCommandLineWithoutAShell) {
  struct Case {
    int wait;
    const char* notify;
  };
  for (Case c : {Case{1, "notify"}, Case{0, "no notify"}}) {
    TestTitle title;
    // A script literal cannot hold a double quote: the command line comes from a file.
    title.WriteSjis("cmd.txt", Helper("args out.txt one  \"two words\" 日本 $HOME;echo"));
    title.Script(
        StoryScript("", "readfile $0,\"cmd.txt\"\nwinexec $0," + std::to_string(c.wait) + "\n"));
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    fs::path out = fs::path(title.Folder()) / "out.txt";
    ASSERT_TRUE(AwaitFile(out));
    usleep(20000);  // the helper writes its one file in one go; let it finish
    EXPECT_EQ(ReadBytes(out), std::string("one\ntwo words\n日本\n$HOME;echo\n") + c.notify + "\n");
  }
}

TEST(Shell, OpensTheTargetWithXdgOpen) {
  struct Case {
    const char* target;
    const char* opened;
  };
  // A path that matches a file is handed over in its spelling on disk, with forward slashes; the
  // web address and "-x" go through unchanged.
  for (Case c :
       {Case{"doc\\read me.TXT", "doc/Read Me.txt"},
        Case{"https://example.com/a?b=1", "https://example.com/a?b=1"}, Case{"-x", "-x"}}) {
    TestTitle title;
    fs::path folder = title.Folder();
    title.WriteBytes("doc/Read Me.txt", "x");
    // Each argument gets its own line, so a path split at its blank would show as doc/Read and
    // Me.txt on two lines.
    title.WriteBytes("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > opened.txt\n");
    fs::permissions(folder / "bin/xdg-open", fs::perms::owner_all);
    // The title's bin folder comes first so that its xdg-open is found before an installed one and
    // nothing is really opened.
    title.SetEnvironment("PATH=" + (folder / "bin").string() + ":" + std::getenv("PATH"));
    title.Script(StoryScript("", std::string("shell \"") + c.target + "\"\n=after\n"));
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog, (std::vector<std::string>{"=after"}));
    // The redirection creates opened.txt before printf fills it, so waiting for mere existence
    // would be too early.
    ASSERT_TRUE(AwaitFile(folder / "opened.txt")) << c.target;
    usleep(20000);
    EXPECT_EQ(ReadBytes(folder / "opened.txt"), std::string(c.opened) + "\n");
  }
}

}  // namespace
}  // namespace tarv::testing
