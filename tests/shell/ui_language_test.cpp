// The English face: which locales get it, the engine's texts it translates
// (and the title's it leaves alone), and the English line after a script
// error, which keeps the error's own text as it is.
#include <gtest/gtest.h>

#include "shell/platform/encoding.h"
#include "shell/platform/ui_language.h"
#include "shell/window/menu_model.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

using shell::UiLanguage;

TEST(UiLanguage, OnlyJapaneseLocalesKeepJapanese) {
  const std::pair<const char*, UiLanguage> cases[] = {
      {"ja_JP.UTF-8", UiLanguage::Japanese},
      {"ja", UiLanguage::Japanese},
      {"en_US.UTF-8", UiLanguage::English},
      {"C.UTF-8", UiLanguage::English},
      {"", UiLanguage::English},
      {"j", UiLanguage::English},
  };
  for (const auto& [locale, language] : cases) {
    EXPECT_EQ(shell::LanguageOfLocale(locale), language) << locale;
  }
}

class EnglishUi : public ::testing::Test {
 protected:
  void SetUp() override { shell::SetUiLanguage(UiLanguage::English); }
  void TearDown() override { shell::SetUiLanguage(UiLanguage::Japanese); }
};

TEST_F(EnglishUi, TranslatesTheEnginesTextsOnly) {
  EXPECT_EQ(shell::UiText("終了しますか？"), "Quit the game?");
  EXPECT_EQ(shell::UiText("フルスクリーン"), "Full screen");
  EXPECT_EQ(shell::UiText("いいえ"), "No");
  // A title's own text, even one that starts like the engine's, stays.
  EXPECT_EQ(shell::UiText("終了しますか？（セーブしていません）"),
            "終了しますか？（セーブしていません）");
  EXPECT_EQ(shell::UiText("はじめから"), "はじめから");
  shell::SetUiLanguage(UiLanguage::Japanese);
  EXPECT_EQ(shell::UiText("終了しますか？"), "終了しますか？");
}

// Every entry of the engine's own menu has its English label.
void ExpectTranslated(const std::vector<shell::MenuEntry>& entries) {
  for (const shell::MenuEntry& e : entries) {
    std::string label = shell::Cp932ToUtf8(e.text);
    if (label != "CD-DA") EXPECT_NE(shell::UiText(label), label) << label;
    ExpectTranslated(e.entries);
  }
}

TEST_F(EnglishUi, EveryDefaultMenuEntryHasItsEnglishLabel) {
  ExpectTranslated(DefaultWindowMenu().entries);
}

TEST_F(EnglishUi, ExplainsScriptErrorsWithTheirNames) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"構文エラー", "不正な命令\"foo\"です。", "There is no command named \"foo\"."},
      {"ラベルエラー", "ラベル*startsは存在しません", "The script has no label *starts."},
      {"エラー", "ラベル*aの多重定義です。", "The label *a is defined more than once."},
      {"ロードエラー", "ファイルbg\\a.bmpを開けません。",
       "The file bg\\a.bmp is neither in the title folder nor in its archives."},
      // A text of its own kind without an entry: the title explains it.
      {"０除算エラー", "０で割りました", "A division by zero."},
      {"未知", "何か", ""},
  };
  for (const auto& [title, text, english] : cases) {
    EXPECT_EQ(shell::ExplainScriptError(title, text), english) << text;
  }
}

TEST(UiLanguageRun, AnEnglishRunAddsTheLineAfterTheErrorText) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nfrob 1\n");
  RunResult japanese = title.Run();
  EXPECT_EQ(japanese.exitStatus, 1);
  EXPECT_NE(japanese.stderrText.find("不正な命令\"frob\"です。\n\n0.txt line:4"), std::string::npos)
      << japanese.stderrText;
  RunResult english = title.Run({"--lang", "en"});
  EXPECT_EQ(english.exitStatus, 1);
  EXPECT_NE(english.stderrText.find(
                "不正な命令\"frob\"です。\nThere is no command named \"frob\".\n\n0.txt line:4"),
            std::string::npos)
      << english.stderrText;
  RunResult wrong = title.Run({"--lang", "fr"});
  EXPECT_EQ(wrong.exitStatus, 2);
  EXPECT_NE(wrong.stderrText.find("--lang needs ja or en"), std::string::npos);
}

}  // namespace
}  // namespace tarv::testing
