// tarv --check: a table of broken titles, each finding with its file and
// line, and the clean titles that give none.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/command_registry.h"
#include "tests/tools/tool_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Runs tarv --check on small titles, each in a folder of its own, and compares the printed
// findings and the exit status, which is 0 without findings and 1 with them. The table holds
// one-file scripts with the exact lines expected, and one test walks through it. The tests after
// it build what a table row cannot hold: a second script file, an archive, raw UTF-8 bytes, or a
// folder with no script. Some of these also play the title, because the same problem is reported
// on another stream and with another status there.
struct CheckCase {
  const char* name;
  const char* script;                 // 0.txt, UTF-8
  std::vector<std::string> findings;  // the lines --check prints, in order
};

const CheckCase kCases[] = {
    {"clean", "*define\ngame\n*start\nこんにちは@\nend\n", {}},
    {"unknown command",
     "*define\ngame\n*start\nfoo 1\nend\n",
     {"0.txt line:4: 構文エラー: 不正な命令\"foo\"です。"}},
    {"definition command in the story",
     "*define\ngame\n*start\nmov %0,1:numalias a,1\nend\n",
     {"0.txt line:4: 構文エラー: 不正な命令\"numalias\"です。"}},
    {"definition command in a routine the block calls",
     "*define\ngosub *setup\ngame\n*start\nend\n*setup\nnumalias a,1\nreturn\n",
     {}},
    {"definition command after a leading underscore",
     "*define\n_numalias a,1\ngame\n*start\nend\n",
     {}},
    {"missing jump target",
     "*define\ngame\n*start\n\ngoto *nowhere\n",
     {"0.txt line:5: ラベルエラー: ラベル*nowhereは存在しません"}},
    {"selection with one missing target",
     "*define\ngame\n*start\nselect \"はい\",*yes,\"いいえ\",*no\n*yes\nend\n",
     {"0.txt line:4: ラベルエラー: ラベル*noは存在しません"}},
    {"jump behind a condition",
     "*define\ngame\n*start\nif %0==1 && %1>2 goto *gone\nend\n",
     {"0.txt line:4: ラベルエラー: ラベル*goneは存在しません"}},
    {"unknown command behind a condition",
     "*define\ngame\n*start\nif %0==1 frob 3\nend\n",
     {"0.txt line:4: 構文エラー: 不正な命令\"frob\"です。"}},
    {"command behind a file check",
     "*define\ngame\n*start\nif fchk \"x.bmp\" goto *gone\nend\n",
     {"0.txt line:4: ラベルエラー: ラベル*goneは存在しません"}},
    {"label check in a condition",
     "*define\ngame\n*start\nif lchk *seen mov %0,1\nend\n",
     {"0.txt line:4: ラベルエラー: ラベル*seenは存在しません"}},
    {"multiplication is no label", "*define\ngame\n*start\nmov %0,%1*2\nmov %0,%1 * 3\nend\n", {}},
    {"text in the definition block",
     "*define\nこんにちは\ngame\n*start\nend\n",
     {"0.txt line:2: 定義ブロックエラー: *defineブロックには、表示文はおけません。"}},
    {"missing pictures, sounds and movies",
     "*define\ngame\n*start\nbg \"gone.bmp\",1\nbg \"here.bmp\",1\nbg black,1\n"
     "lsp 1,\":a;sprite.jpg\",0,0\nlsp 2,\":s/20,20,0;#ffffff文字\",0,0\n"
     "dwave 0,\"se.wav\"\nplay \"*2\"\nbgm \"\"\nmpegplay \"op.mpg\",1\nend\n",
     {"0.txt line:4: ロードエラー: ファイルgone.bmpを開けません。",
      "0.txt line:7: ロードエラー: ファイルsprite.jpgを開けません。",
      "0.txt line:9: ロードエラー: ファイルse.wavを開けません。",
      "0.txt line:12: ロードエラー: ファイルop.mpgを開けません。"}},
    {"names built at run time are not checked",
     "*define\ngame\n*start\nbg $1,1\nbg \"a\"+$1,1\nend\n",
     {}},
    {"voice shortcuts",
     "*define\ngame\n*start\nvhello\nvhere\nend\n",
     {"0.txt line:4: ロードエラー: ファイルvoice\\hello.wavを開けません。"}},
    {"user commands need their label",
     "*define\ndefsub greet\ndefsub vanish\ngame\n*start\ngreet 1\nvanish\nend\n*greet\nreturn\n",
     {"0.txt line:7: ラベルエラー: ラベル*vanishは存在しません"}},
    {"duplicate label",
     "*define\ngame\n*start\n*Start\nend\n",
     {"0.txt line:4: エラー: ラベル*startの多重定義です。"}},
    {"no start label", "*define\ngame\n", {"ラベルエラー: ラベル*startは存在しません"}},
    {"no define label", "*start\nend\n", {"ラベルエラー: ラベル*defineは存在しません"}},
};

TEST(ScriptCheck, FindsEachProblemAtItsLine) {
  for (const CheckCase& c : kCases) {
    TestTitle title;
    title.Script(c.script);
    // These two files exist for each row, so a row that names them expects no finding for them.
    // They hold only a signature, which is enough because the check asks whether a file can be
    // found, not whether it decodes.
    title.WriteBytes("here.bmp", "BM");
    title.WriteBytes("voice/here.wav", "RIFF");
    RunResult r = title.Run({"--check"});
    std::vector<std::string> lines;
    // Splits the output at line feeds without adding an empty entry after the last one: "a\nb\n"
    // gives "a" and "b", and empty output gives an empty list, which equals the {} of the clean
    // rows.
    for (size_t start = 0; start < r.stdoutText.size();) {
      size_t end = r.stdoutText.find('\n', start);
      if (end == std::string::npos) end = r.stdoutText.size();
      lines.push_back(r.stdoutText.substr(start, end - start));
      start = end + 1;
    }
    // Comparing whole lists makes an extra, a missing or a reordered finding fail, not just a
    // wrong text.
    EXPECT_EQ(lines, c.findings) << c.name;
    EXPECT_EQ(r.exitStatus, c.findings.empty() ? 0 : 1) << c.name << r.stderrText;
  }
}

TEST(ScriptCheck, ACommandNotBuiltYetIsAFinding) {
  const char* todo = nullptr;
  for (const ResolvedCommand& c : ResolvedCommands()) {
    // Definition-only commands are passed over because in the story block they are reported as
    // unknown commands, which is a different finding. With several candidates the last one is
    // used.
    if (!c.handler && !c.definitionOnly) todo = c.name;
  }
  // The test has nothing to try once each story command has a handler.
  if (!todo) GTEST_SKIP() << "every command is built";
  TestTitle title;
  title.Script(std::string("*define\ngame\n*start\n") + todo + "\nend\n");
  RunResult r = title.Run({"--check"});
  EXPECT_EQ(r.stdoutText, std::string("0.txt line:4: 命令エラー: 命令\"") + todo +
                              "\"はまだ実装されていません。\n");
  EXPECT_EQ(r.exitStatus, 1);
}

TEST(ScriptCheck, NamesTheFileOfALaterScriptFile) {
  TestTitle title;
  // The jump to *two is answered by a label in the next file, so it must give no finding. The
  // expected line is 2 because counting starts again in 1.txt; the joined text would put the bad
  // command further down.
  title.Script("*define\ngame\n*start\ngoto *two\n");
  title.WriteSjis("1.txt", "*two\nbad_command\nend\n");
  RunResult r = title.Run({"--check"});
  EXPECT_EQ(r.stdoutText, "1.txt line:2: 構文エラー: 不正な命令\"bad_command\"です。\n");
  EXPECT_EQ(r.exitStatus, 1);
}

TEST(ScriptCheck, FindsFilesInTheArchivesOnlyInArchiveMode) {
  TestTitle packed_files;
  packed_files.WriteBytes("folder/bg/inside.bmp", "BM");
  // Both rounds place the same archive in the title folder. Only the tva line in the definition
  // block differs, so the finding depends on the mode and not on the archive being there.
  for (bool archive_mode : {false, true}) {
    TestTitle title;
    ASSERT_EQ(RunTool("tvapack",
                      {"create", title.Folder() + "/arc.tva", packed_files.Folder() + "/folder"})
                  .exitStatus,
              0);
    title.Script(std::string("*define\n") + (archive_mode ? "tva\n" : "") +
                 "game\n*start\nbg \"bg\\inside.bmp\",1\nend\n");
    RunResult r = title.Run({"--check"});
    if (archive_mode) {
      EXPECT_EQ(r.stdoutText, "");
      EXPECT_EQ(r.exitStatus, 0);
    } else {
      EXPECT_EQ(r.stdoutText, "0.txt line:4: ロードエラー: ファイルbg\\inside.bmpを開けません。\n");
      EXPECT_EQ(r.exitStatus, 1);
    }
  }
}

TEST(ScriptCheck, AUtf8ScriptIsNamedWithTheWayToConvertIt) {
  const std::string warning =
      "0.txt looks like UTF-8; scripts are Shift-JIS (convert with: iconv -f utf-8 -t cp932 "
      "0.txt)";
  TestTitle title;
  // WriteBytes stores the UTF-8 bytes as they are, while Script, used for the last title of this
  // test, writes Shift-JIS.
  title.WriteBytes("0.txt", "*define\ngame\n*start\nこんにちは\nend\n");
  RunResult check = title.Run({"--check"});
  // The whole output is compared, so the warning must be the only finding for this script.
  EXPECT_EQ(check.stdoutText, warning + "\n");
  EXPECT_EQ(check.exitStatus, 1);
  // Played, it is a warning only.
  RunResult play = title.Run();
  EXPECT_EQ(play.exitStatus, 0);
  EXPECT_NE(play.stderrText.find("tarv: warning: " + warning), std::string::npos)
      << play.stderrText;
  // A byte-order mark says UTF-8 as well; ASCII alone says nothing.
  TestTitle bom, ascii;
  bom.WriteBytes("0.txt", "\xEF\xBB\xBF*define\ngame\n*start\nend\n");
  ascii.WriteBytes("0.txt", "*define\ngame\n*start\nend\n");
  // (The mark then stands before *define, which the check finds as well.)
  EXPECT_EQ(bom.Run({"--check"}).stdoutText.substr(0, warning.size() + 1), warning + "\n");
  // ASCII bytes are the same in both encodings, so such a script must pass without the warning.
  EXPECT_EQ(ascii.Run({"--check"}).stdoutText, "");
  // Shift-JIS text is no UTF-8.
  TestTitle sjis;
  sjis.Script("*define\ngame\n*start\nこんにちは\nend\n");
  EXPECT_EQ(sjis.Run().stderrText.find("UTF-8"), std::string::npos);
}

TEST(ScriptCheck, AFolderWithoutAScriptSaysSo) {
  TestTitle empty;
  empty.WriteBytes("picture.bmp", "BM");
  // The message names the resolved folder, which differs from the plain path when the temporary
  // directory is reached through a symbolic link.
  std::string folder = fs::canonical(empty.Folder()).string();
  RunResult check = empty.Run({"--check"});
  EXPECT_EQ(check.stdoutText, "no script found (0.txt … or tvscript.dat) in " + folder + "\n");
  EXPECT_EQ(check.exitStatus, 1);
  RunResult play = empty.Run();
  EXPECT_NE(play.stderrText.find("no script found (0.txt … or tvscript.dat) in " + folder),
            std::string::npos)
      << play.stderrText;
  // Without a script there is no *define label either; a label error here would hide the real
  // cause.
  EXPECT_EQ(play.stderrText.find("ラベル"), std::string::npos) << play.stderrText;
  // Playing ends with 2 where --check ends with 1 for the same folder.
  EXPECT_EQ(play.exitStatus, 2);
  // 00.txt alone is a script.
  TestTitle zero;
  zero.WriteSjis("00.txt", "*define\ngame\n*start\nend\n");
  EXPECT_EQ(zero.Run({"--check"}).exitStatus, 0);
}

}  // namespace
}  // namespace tarv::testing
