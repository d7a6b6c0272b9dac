// Saving and loading inside a running story: what comes back, what stays,
// the slot files and their failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "persist/atomic_file.h"
#include "tests/text/text_fixture.h"

namespace tarv::testing {
namespace {

// A temporary folder for one test's slots. Tests declare it before their SaveRun, so it is
// destroyed after the run and the files are still there for the checks.
class SaveFolder {
 public:
  SaveFolder() {
    char pattern[] = "/tmp/tarv-save-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~SaveFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
  std::string Read(const std::string& name) const {
    std::ifstream in(path + "/" + name, std::ios::binary);
    std::stringstream s;
    // A missing file reads as an empty string, so two missing files would compare equal; check Has
    // first where that matters.
    s << in.rdbuf();
    return s.str();
  }
  bool Has(const std::string& name) const { return access((path + "/" + name).c_str(), F_OK) == 0; }
  std::string path;
};

// A TextRun whose saves go to the given folder.
struct SaveRun : TextRun {
  explicit SaveRun(const SaveFolder& folder) {
    state.persist.saveDirOverride = folder.path;
    state.script.statementBudget = 100000;  // a load that loops ends the run
  }
};

TEST(SaveCommands, LoadBringsBackTheSavePointAndKeepsGlobals) {
  SaveFolder folder;
  SaveRun run(folder);
  // Every statement of an empty page is a save point; the last one is the
  // text line, so the load resumes there with %0 as saved, while %300 (a
  // global) stays.
  run.Run(FontHeader() +
          "game\n*start\nmov %0,5:mov $1,\"kept\":bg white,1\nあ\n"
          "if %300==0 mov %300,1:savegame 1:mov %0,9:mov $1,\"lost\":bg black,1:loadgame 1\n"
          "mov %2,%0\ndefinereset\n");
  // %0 was 9 when loadgame ran, so 5 proves it was restored. After the load the if line is met
  // again with %300 still 1 and is skipped. Were %300 restored to 0, the script would save and
  // load until the statement budget ran out.
  EXPECT_EQ(run.state.values.numVars[2], 5);
  EXPECT_EQ(run.state.values.strVars[1], "kept");
  EXPECT_EQ(run.state.values.numVars[300], 1);
  EXPECT_EQ(run.state.graphics.scene.backgroundTag, "white");
  EXPECT_EQ(run.PixelAt(5, 5), 0x999999u);  // white under the window colour
  EXPECT_EQ(run.state.control.lastResult, 0);
}

TEST(SaveCommands, TwoSavesWithoutAStatementBetweenAreTheSameBytes) {
  SaveFolder folder;
  SaveRun run(folder);
  run.Run(FontHeader() + "game\n*start\nmov %0,3\nあ\nsavegame 1:savegame 2\ndefinereset\n");
  // Guards the comparison below, which would also hold if neither file had been written.
  ASSERT_TRUE(folder.Has("save1.dat"));
  EXPECT_EQ(folder.Read("save1.dat"), folder.Read("save2.dat"));
  // The picture file appears only beside saves with a copied background, and this script makes
  // none.
  EXPECT_FALSE(folder.Has("save1.ss"));
}

TEST(SaveCommands, Savegame2NameAndTheSlotQueries) {
  SaveFolder folder;
  SaveRun run(folder);
  run.Run(FontHeader() +
          "game\n*start\nsavegame2 3,\"第三章\"\nsavefileexist %1,3\nsavefileexist %2,4\n"
          "getsavestr $1,3\ngetsavestr $2,4\ngetret %9\n"
          "mov %5,77:mov %6,77:savetime 4,%4,%5,%6,%7\nsavetime2 3,%10,%11,%12,%13,%14\n"
          "definereset\n");
  const auto& n = run.state.values.numVars;
  EXPECT_EQ(n[1], 1);
  EXPECT_EQ(n[2], 0);
  EXPECT_EQ(run.state.values.strVars[1], ToSjis("第三章"));
  EXPECT_EQ(run.state.values.strVars[2], "");
  // %5 and %6 were set to 77 beforehand, so a value left alone can be told from one cleared to 0.
  EXPECT_EQ(n[4], 0);     // missing: the month 0
  EXPECT_EQ(n[5], 77);    // the others untouched
  EXPECT_GE(n[10], 120);  // years since 1900
  EXPECT_GE(n[11], 1);
  EXPECT_LE(n[11], 12);
  std::string file = folder.Read("save3.dat");
  // The name is the last thing in the file. Three characters of two Shift-JIS bytes each, two
  // quotes and the asterisk make 9 bytes.
  EXPECT_EQ(file.substr(file.size() - 9), "\"" + ToSjis("第三章") + "\"*");
}

TEST(SaveCommands, AWriteStoppedBeforeTheRenameLeavesTheOldSave) {
  SaveFolder folder;
  std::string path = folder.path + "/save1.dat";
  const std::string old_bytes = "old save";
  // The old save is put there by the same function while replacements still work; without it the
  // test would have nothing to protect.
  ASSERT_TRUE(ReplaceFileAtomically(
      path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(old_bytes.data()),
                                     old_bytes.size())));
  // The switch outlives this test's objects, so it must be turned off again after the run or later
  // saves in the same process would fail. No ASSERT stands between the two calls, as one could
  // return early.
  StopReplacementsBeforeRenameForTesting(true);
  SaveRun run(folder);
  run.Run(FontHeader() + "game\n*start\nsavegame 1\ngetret %1\ndefinereset\n");
  StopReplacementsBeforeRenameForTesting(false);
  EXPECT_EQ(folder.Read("save1.dat"), old_bytes);
  // getret gives 1 for a failed save, and the script goes on to the next statement.
  EXPECT_EQ(run.state.values.numVars[1], 1);
}

TEST(SaveCommands, AnUnwritableFolderIsAFailedSave) {
  SaveFolder folder;
  SaveRun run(folder);
  run.state.persist.saveDirOverride = folder.path + "/file/under/nothing";
  // An ordinary file stands where the path needs a folder, so nothing can be created below it,
  // whatever the user's permissions.
  std::ofstream(folder.path + "/file") << "x";
  run.Run(FontHeader() + "game\n*start\nsavegame 1\ngetret %1\ndefinereset\n");
  EXPECT_EQ(run.state.values.numVars[1], 1);
}

TEST(SaveCommands, LoadingAMissingSlotChangesNothing) {
  SaveFolder folder;
  SaveRun run(folder);
  // The failed load falls through to the next statement, which copies the untouched %0 to %1.
  run.Run(FontHeader() + "game\n*start\nmov %0,4:loadgame 7\nmov %1,%0\ndefinereset\n");
  EXPECT_EQ(run.state.values.numVars[1], 4);
}

TEST(SaveCommands, CopiedBackgroundIsKeptBesideTheSlot) {
  SaveFolder folder;
  SaveRun run(folder);
  run.Run(FontHeader() +
          "game\n*start\nbg \"#666666\",1:bgcpy\nあ\nif %300==0 mov %300,1:savegame 1:bg black,1:"
          "loadgame 1\ndefinereset\n");
  // A copied background has no tag to load it by again, so its pixels go into a file of their own.
  EXPECT_TRUE(folder.Has("save1.ss"));
  // Each byte is 102 * 153 / 255 = 61 = 0x3D, the same factor that turns white into 0x999999 in
  // the first test.
  EXPECT_EQ(run.PixelAt(5, 5), 0x3D3D3Du);  // #666666 under the window colour
}

}  // namespace
}  // namespace tarv::testing
