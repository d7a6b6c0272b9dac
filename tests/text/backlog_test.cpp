// The backlog store and its readers: what a page commit keeps, the page
// limit, the byte limits that never split a character, and the commands
// that read pages back.
#include <gtest/gtest.h>

#include "shell/platform/encoding.h"
#include "tests/text/text_fixture.h"
#include "text/backlog.h"

namespace tarv::testing {
namespace {

class BacklogStoreTest : public ::testing::Test {
 protected:
  void Page(const std::string& utf8) {
    LogPageText(state, shell::Sjis(utf8));
    CommitPageToBacklog(state);
  }
  EngineState state;
};

TEST_F(BacklogStoreTest, CommitMovesThePageAndItsTag) {
  SetPageTag(state, "name");
  LogPageText(state, shell::Sjis("あい"));
  EXPECT_EQ(state.text.backlog.tagSet, 1);
  CommitPageToBacklog(state);
  EXPECT_EQ(CommittedPageCount(state), 1);
  EXPECT_EQ(PageText(state, 1), shell::Sjis("あい"));
  EXPECT_EQ(PageTag(state, 1), "name");
  EXPECT_EQ(PageText(state, 0), "");
  EXPECT_EQ(PageTag(state, 0), "");
  EXPECT_EQ(state.text.backlog.tagSet, 0);
  EXPECT_EQ(state.text.backlog.committed, 1);
  EXPECT_EQ(PageText(state, 2), "");
  EXPECT_EQ(PageText(state, -1), "");
}

TEST_F(BacklogStoreTest, NothingIsCommittedWithoutTextOrWithLoggingOff) {
  CommitPageToBacklog(state);
  EXPECT_EQ(CommittedPageCount(state), 0);
  state.text.lookbackLogging = 0;
  LogPageText(state, shell::Sjis("あ"));
  EXPECT_EQ(PageText(state, 0), "");
  state.text.backlog.current = "x";
  CommitPageToBacklog(state);
  EXPECT_EQ(CommittedPageCount(state), 0);
}

TEST_F(BacklogStoreTest, ACommittedPageIsNotCommittedTwice) {
  Page("あ");
  state.text.backlog.current = shell::Sjis("い");  // as a restored save would leave it
  CommitPageToBacklog(state);
  EXPECT_EQ(CommittedPageCount(state), 1);
  SetPageTag(state, "");  // a tag makes it a new page
  CommitPageToBacklog(state);
  EXPECT_EQ(CommittedPageCount(state), 2);
}

TEST_F(BacklogStoreTest, TheOldestPageFallsOffPastTheLimit) {
  for (int i = 0; i < 16; ++i) Page(i == 0 ? "あ" : "い");
  EXPECT_EQ(CommittedPageCount(state), 16);
  EXPECT_EQ(PageText(state, 16), shell::Sjis("あ"));
  Page("う");
  EXPECT_EQ(CommittedPageCount(state), 16);
  EXPECT_EQ(PageText(state, 16), shell::Sjis("い"));
  EXPECT_EQ(PageText(state, 1), shell::Sjis("う"));
}

TEST_F(BacklogStoreTest, AFullPageDropsWholeCharacters) {
  std::string page(kMaxPageBytes - 2, 'a');
  state.text.backlog.current = page;
  LogPageText(state, shell::Sjis("あ"));  // 4997 + 2 = 4999: fits
  EXPECT_EQ(PageText(state, 0).size(), kMaxPageBytes);
  state.text.backlog.current = page + "a";
  LogPageText(state, shell::Sjis("い"));  // 4998 + 2: dropped whole
  EXPECT_EQ(PageText(state, 0).size(), kMaxPageBytes - 1);
  LogPageText(state, "\n");
  EXPECT_EQ(PageText(state, 0).size(), kMaxPageBytes);
}

TEST_F(BacklogStoreTest, ALongTagIsCutBetweenCharacters) {
  std::string tag(kMaxPageTagBytes - 1, 'a');
  SetPageTag(state, tag + shell::Sjis("あ"));  // the character would end at byte 256
  EXPECT_EQ(state.text.backlog.currentTag, tag);
  SetPageTag(state, std::string(kMaxPageTagBytes + 5, 'b'));
  EXPECT_EQ(state.text.backlog.currentTag.size(), kMaxPageTagBytes);
}

TEST(BacklogText, LineEndsAndPageEndsAreDroppedButNotCharacterBytes) {
  // "ソ" is 0x83 0x5C: its second byte is the "\" byte.
  std::string page = shell::Sjis("ソ") + "\n\\" + shell::Sjis("あ");
  EXPECT_EQ(WithoutLineEnds(page, true), shell::Sjis("ソあ"));
  EXPECT_EQ(WithoutLineEnds(page, false), shell::Sjis("ソ") + "\\" + shell::Sjis("あ"));
}

const char* kWindow = "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\n";

std::string Title(const std::string& define, const std::string& story) {
  return FontHeader() + kWindow + define + "game\n*start\n" + story + "definereset\n";
}

struct ReaderCase {
  const char* name;
  const char* define;
  const char* story;  // ends with the reader filling $1 or %1
  const char* expected;
};

class BacklogReaders : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(BacklogReaders, ReadTheStore) {
  TextRun run;
  run.Run(Title(GetParam().define, GetParam().story));
  const std::string& s = run.state.values.strVars[1];
  std::string got = s.empty() ? std::to_string(run.state.values.numVars[1]) : shell::Cp932ToUtf8(s);
  EXPECT_EQ(got, GetParam().expected);
}

const ReaderCase kReaderCases[] = {
    {"GetlogZeroIsTheCurrentPage", "", "あい\\う\nbr\nえ\ngetlog $1,0\n", "う\nえ\n"},
    {"GetlogOneIsTheNewestPage", "", "あ\\い\\う\ngetlog $1,1\n", "い"},
    {"GetlogPastTheStoreIsEmpty", "", "あ\\\ngetlog $1,2\nmov %1,7\n", "7"},
    {"GettextDropsLineEnds", "", "あ\nい\ngettext $1\n", "あい"},
    {"GetlogtextDropsLineEnds", "", "あ\nい\\\ngetlogtext $1,1\n", "あい"},
    {"TextcommitCommitsTheShownPage", "", "あ@\ntextcommit\ngetlog $1,1\n", "あ\n"},
    {"LookbackflushEmptiesTheStore", "", "あ\\\nlookbackflush\ncheckpage %1,1\n", "0"},
    {"CheckpageAtTheCountIsOne", "", "あ\\い\\\ncheckpage %1,2\n", "1"},
    {"CheckpagePastTheCountIsZero", "", "あ\\い\\\ncheckpage %1,3\n", "0"},
    {"MaxkaisoupageLimitsTheStore", "maxkaisoupage 2\n", "あ\\い\\う\\\ngetlog $1,2\n", "い"},
    {"LoggingOffRecordsNothing", "", "lookbackoff\nあ\\\ncheckpage %1,1\n", "0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BacklogReaders, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BacklogReaders, TheTagOfATaggedLineIsKeptWithItsPage) {
  TextRun run;
  run.Run(Title("pretextgosub *pre\n",
                "[太郎]あ\\\ngettaglog $1,1\ngoto *done\n*pre\ngettag $2\nreturn\n*done\n"));
  EXPECT_EQ(shell::Cp932ToUtf8(run.state.values.strVars[1]), "太郎");
}

struct ReaderErrorCase {
  const char* name;
  const char* story;
  const char* message;
};

class BacklogReaderErrors : public ::testing::TestWithParam<ReaderErrorCase> {};

TEST_P(BacklogReaderErrors, NeedTheirVariableKind) {
  TextRun run;
  EXPECT_EXIT(run.Run(Title("", GetParam().story)), ::testing::ExitedWithCode(1),
              GetParam().message);
}

const ReaderErrorCase kReaderErrors[] = {
    {"Gettext", "gettext %1\n", "gettext"},
    {"Getlog", "getlog %1,1\n", "getlog"},
    {"Getlogtext", "getlogtext %1,1\n", "getlogtext"},
    {"Gettaglog", "gettaglog %1,1\n", "gettaglog"},
    {"Checkpage", "checkpage $1,1\n", "checkpage"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BacklogReaderErrors, ::testing::ValuesIn(kReaderErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BacklogSprites, LogspPutsThePageIntoASprite) {
  TextRun run;
  run.Run(Title("",
                "logsp 5,\"■■\",100,120\nlogsph 6,\"■\",0,0\n"
                "logsp2 7,\"■\",0,0,10,12,2,3\nprint 1\n"));
  const auto& sprites = run.state.graphics.scene.sprites;
  EXPECT_EQ(sprites[5].tag, "bklg");
  EXPECT_EQ(sprites[5].visible, 1);
  EXPECT_EQ(sprites[5].x, 100);
  EXPECT_EQ(sprites[5].y, 120);
  EXPECT_EQ(sprites[6].visible, 0);
  // A cell of the window's 20 columns and 10 lines: 20 * 26 + 2 wide (the
  // picture holds the text and its mask).
  EXPECT_EQ(sprites[5].surface.width, 2 * (20 * 26 + 2));
  EXPECT_EQ(sprites[5].surface.height, 10 * 28 + 2);
  // logsp2: advances 12 and 15 for the one call.
  EXPECT_EQ(sprites[7].surface.width, 2 * (20 * 12 + 2));
  EXPECT_EQ(sprites[7].surface.height, 10 * 15 + 2);
  EXPECT_EQ(run.state.text.window.advanceX, 26);  // the window keeps its own
  // The text sits in the sprite: the screen shows "■" at (100 + 12, 120 + 12).
  EXPECT_EQ(run.PixelAt(112, 132), 0xFFFFFFu);
}

TEST(BacklogLook, LookbackcolorNeedsAColour) {
  TextRun run;
  EXPECT_EXIT(run.Run(Title("lookbackcolor 5\n", "")), ::testing::ExitedWithCode(1),
              "lookbackcolor");
}

}  // namespace
}  // namespace tarv::testing
