// Files that outlive a run: global variables, read flags, logs, and the
// save an error leaves in slot 999, across real runs of the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/engine_state.h"
#include "persist/global_files.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Reads the whole file as raw bytes. A file that can't be opened gives an empty string, so callers
// check the size before they index into the result.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A title with a save folder of its own. Runs of one SavedTitle share that folder, which is how a
// later run sees what an earlier one wrote; the destructor removes it.
struct SavedTitle {
  SavedTitle() {
    // mkdtemp writes the real name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tarv-globals-XXXXXX";
    saveDir = mkdtemp(pattern);
  }
  ~SavedTitle() { std::system(("rm -rf '" + saveDir + "'").c_str()); }
  RunResult Run() const { return title.Run({"--save-dir", saveDir}); }
  TestTitle title;
  std::string saveDir;
};

TEST(GlobalFiles, GlobalVariablesSurviveARunOnlyAfterGlobalon) {
  SavedTitle t;
  t.title.Script("*define\nglobalon\ngame\n*start\nmov %200,%200+1\n%200\nend\n");
  RunResult first = t.Run();
  RunResult second = t.Run();
  ASSERT_EQ(second.exitStatus, 0) << second.stderrText;
  // back() on an empty log would be undefined, so the test stops here if nothing was shown.
  ASSERT_FALSE(second.textLog.empty());
  EXPECT_EQ(first.textLog.back(), "１");
  EXPECT_EQ(second.textLog.back(), "２");
  // Without globalon the file is not written, but the old one is read.
  t.title.Script("*define\ngame\n*start\nmov %200,%200+5\n%200\nend\n");
  // The file still holds 2, so both runs show 2 + 5 = 7. Had the third run written its result, the
  // fourth would show 12.
  RunResult third = t.Run();
  RunResult fourth = t.Run();
  EXPECT_EQ(third.textLog.back(), "７");
  EXPECT_EQ(fourth.textLog.back(), "７");
}

TEST(GlobalFiles, ReadFlagsCoverTheLastByteOfTheScript) {
  const struct {
    int32_t length;
    // One bit per script byte, rounded up: 17 bytes need (17 + 7) / 8 = 3, and an empty script
    // needs none.
    size_t bytes;
  } cases[] = {{16, 2}, {17, 3}, {0, 0}};
  for (const auto& c : cases) {
    EngineState state;
    state.script.buffer.length = c.length;
    StartReadFlags(state);
    EXPECT_EQ(state.persist.readFlags.size(), c.bytes) << c.length;
  }
}

TEST(GlobalFiles, ReadFlagsSurviveARun) {
  SavedTitle t;
  t.title.Script("*define\nkidokuskip\ngame\n*start\nend\n");
  RunResult run = t.Run();
  ASSERT_EQ(run.exitStatus, 0) << run.stderrText;
  std::string flags = ReadFile(t.saveDir + "/kidoku.dat");
  // "end" starts at byte 31 of the script.
  ASSERT_GE(flags.size(), 4u);
  // Byte 31 falls in flag byte 31 / 8 = 3 at bit 31 % 8 = 7, counted from the lowest, hence 0x80.
  EXPECT_TRUE(static_cast<uint8_t>(flags[3]) & 0x80);
}

TEST(GlobalFiles, LogsScrambleEveryByteAndReadBack) {
  std::vector<std::string> entries = {"start", "", std::string(600, 'x')};
  std::vector<uint8_t> bytes = EncodeLog(entries);
  std::string text(bytes.begin(), bytes.end());
  // The count, its line feed and the opening quote stay readable; the five letters after them are
  // XORed with the key.
  EXPECT_EQ(text.substr(0, 8), std::string("3\n\"") + static_cast<char>('s' ^ kLogScrambleKey) +
                                   static_cast<char>('t' ^ kLogScrambleKey) +
                                   static_cast<char>('a' ^ kLogScrambleKey) +
                                   static_cast<char>('r' ^ kLogScrambleKey) +
                                   static_cast<char>('t' ^ kLogScrambleKey));
  std::vector<std::string> back = DecodeLog(bytes);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0], "start");
  EXPECT_EQ(back[1], "");
  // The 600-byte entry comes back cut to the limit, not dropped.
  EXPECT_EQ(back[2], std::string(kMaxLogEntryBytes, 'x'));
}

TEST(GlobalFiles, ForgedLogCountsStopAtTheFileAndTheCap) {
  std::string forged = "99999\n";
  for (int i = 0; i < 10005; ++i) forged += "\"\"";
  std::vector<std::string> back =
      DecodeLog({reinterpret_cast<const uint8_t*>(forged.data()), forged.size()});
  // The count promises 99999 entries and the file holds 10005 empty ones, yet the result ends at
  // the cap.
  EXPECT_EQ(back.size(), kMaxLogEntries);
  // Five entries are promised, but the file ends inside the first. That unclosed entry still
  // counts, and no empty ones are made up for the rest.
  std::string short_file = "5\n\"a";
  back = DecodeLog({reinterpret_cast<const uint8_t*>(short_file.data()), short_file.size()});
  EXPECT_EQ(back.size(), 1u);
}

TEST(GlobalFiles, LabelLogPersistsAcrossRuns) {
  SavedTitle t;
  // The script asks lchk about *third before jumping there. The first run finds it unvisited and
  // shows 0; the jump then logs it, so the second run shows 1.
  t.title.Script(
      "*define\nlabellog\ngame\n*start\nif %0==0 goto *second\n*second\nmov %1,0\n"
      "if lchk *third mov %1,1\n%1\ngoto *third\n*third\nend\n");
  RunResult first = t.Run();
  RunResult second = t.Run();
  ASSERT_EQ(second.exitStatus, 0) << second.stderrText;
  EXPECT_EQ(first.textLog.back(), "０");
  EXPECT_EQ(second.textLog.back(), "１");
}

TEST(GlobalFiles, ErrorsaveWritesSlot999BeforeTheErrorEndsTheRun) {
  SavedTitle t;
  t.title.Script("*define\nerrorsave\ngame\n*start\nmov %0,42\nunknowncommand\n");
  RunResult run = t.Run();
  EXPECT_NE(run.exitStatus, 0);
  std::string save = ReadFile(t.saveDir + "/save999.dat");
  ASSERT_GT(save.size(), 4u);
  // A save begins with its version, 1, as four little-endian bytes. The length is passed because
  // the literal contains zero bytes.
  EXPECT_EQ(save.substr(0, 4), std::string("\x01\0\0\0", 4));
}

}  // namespace
}  // namespace tarv::testing
