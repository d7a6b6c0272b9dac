// tvscript: a packed title runs as its text files did, and unpacking gives
// the joined text back.
#include <gtest/gtest.h>

#include "tests/tools/tool_runner.h"

namespace tarv::testing {
namespace {

// Packs folders of numbered text files with tvscript and follows two ways back: the packed title
// must run with the same exit status, text log and error output as the text files, and unpacking
// must return the joined text. WriteTextFiles supplies a title with gaps in its numbering, CR LF
// line ends in one file and text after a 0x1A byte in another. Packed scripts go into a title
// folder of their own, so the numbered files cannot be what runs there.
void WriteTextFiles(TestTitle& title) {
  title.WriteBytes("0.txt", ToSjis("*define\r\ngame\r\n*start\r\n一行目\r\ngoto *two\r\n"));
  title.WriteSjis("2.txt", "*two\n二番目@\ngoto *five\n");
  // The joined text ends at the 0x1A byte, so broken_command must neither run nor turn up after
  // unpacking.
  title.WriteBytes("5.txt", ToSjis("*five\n五番目\nend\n\x1A"
                                   "never read\nbroken_command\n"));
}

TEST(Tvscript, PackedTitleRunsAsTheTextFilesDid) {
  TestTitle text_title;
  WriteTextFiles(text_title);
  RunResult expected = text_title.Run();
  ASSERT_EQ(expected.exitStatus, 0) << expected.stderrText;
  // Three logged texts, one from each file, make sure the comparison below is not between two
  // empty logs.
  ASSERT_EQ(expected.textLog.size(), 3u);

  for (const char* file : {"tvscript.dat", "tvscript.zat", "TVSCRIPT.DAT"}) {
    TestTitle packed;
    ToolResult r = RunTool("tvscript", {"pack", text_title.Folder(), packed.Folder() + "/" + file});
    ASSERT_EQ(r.exitStatus, 0) << r.err;
    RunResult run = packed.Run();
    EXPECT_EQ(run.exitStatus, expected.exitStatus) << file << run.stderrText;
    EXPECT_EQ(run.textLog, expected.textLog) << file;
    EXPECT_EQ(run.stderrText, expected.stderrText) << file;
  }
}

TEST(Tvscript, UnpackGivesTheJoinedTextWithoutThePadding) {
  TestTitle text_title;
  WriteTextFiles(text_title);
  TestTitle packed;
  ASSERT_EQ(RunTool("tvscript", {"pack", text_title.Folder(), packed.Folder() + "/tvscript.zat"})
                .exitStatus,
            0);
  ASSERT_EQ(
      RunTool("tvscript", {"unpack", packed.Folder() + "/tvscript.zat", packed.Folder() + "/out"})
          .exitStatus,
      0);
  // The carriage returns are gone, and between two files stand as many extra line feeds as the
  // number rises: two from 0 to 2, three from 2 to 5.
  std::string joined = ToSjis("*define\ngame\n*start\n一行目\ngoto *two\n") + "\n\n" +
                       ToSjis("*two\n二番目@\ngoto *five\n") + "\n\n\n" +
                       ToSjis("*five\n五番目\nend\n");
  EXPECT_EQ(ReadText(packed.Folder() + "/out/0.txt"), joined);
  // The unpacked text plays as the packed title did.
  TestTitle unpacked;
  // The unpacked text is Shift-JIS already, so it is written as bytes and not converted again.
  unpacked.WriteBytes("0.txt", ReadText(packed.Folder() + "/out/0.txt"));
  EXPECT_EQ(unpacked.Run().textLog, text_title.Run().textLog);
}

TEST(Tvscript, UnpackEndsALastLineThatHadNoLineFeed) {
  TestTitle text_title;
  text_title.WriteSjis("0.txt", "*define\ngame\n*start\nend");
  TestTitle packed;
  ASSERT_EQ(RunTool("tvscript", {"pack", text_title.Folder(), packed.Folder() + "/tvscript.dat"})
                .exitStatus,
            0);
  ASSERT_EQ(
      RunTool("tvscript", {"unpack", packed.Folder() + "/tvscript.dat", packed.Folder() + "/out"})
          .exitStatus,
      0);
  // The script had no line feed after end; unpacking adds it.
  EXPECT_EQ(ReadText(packed.Folder() + "/out/0.txt"), "*define\ngame\n*start\nend\n");
}

TEST(Tvscript, RefusesOtherFileNamesAndEmptyFolders) {
  TestTitle empty;
  // The folder has no scripts either, so the status 2 and this message show that the file name is
  // checked first.
  ToolResult wrong = RunTool("tvscript", {"pack", empty.Folder(), empty.Folder() + "/script.bin"});
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_NE(wrong.err.find("tvscript.dat or tvscript.zat"), std::string::npos) << wrong.err;
  ToolResult none = RunTool("tvscript", {"pack", empty.Folder(), empty.Folder() + "/tvscript.dat"});
  EXPECT_EQ(none.exitStatus, 1);
  EXPECT_NE(none.err.find("no numbered script files"), std::string::npos) << none.err;
}

}  // namespace
}  // namespace tarv::testing
