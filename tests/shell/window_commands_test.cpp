// The window's script commands in small titles run headless: full screen
// and isfull, the menu_* commands, menu commands from the event file, the
// skip key with ctrlalt, and the errors of the menu definitions.
#include <gtest/gtest.h>

#include "shell/headless/events.h"
#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// A title whose definition block holds `definitions` and whose story runs
// `story`, with a subroutine that shows "Ｙ" in full screen, else "Ｎ".
std::string Title(const std::string& definitions, const std::string& story) {
  // The game line closes the definition block. The end after the story keeps it from running on
  // into the subroutine, so a story may leave out its own end. Both arguments are pasted in as
  // they are, so each non-empty one must finish with a newline, or its last command would join the
  // next line.
  return "*define\n" + definitions + "game\n*start\n" + story +
         "end\n*show_isfull\nisfull %0\nif %0==1 goto *isfull_yes\nＮ\nreturn\n"
         "*isfull_yes\nＹ\nreturn\n";
}

// Being a gosub, this can stand anywhere in a story and be repeated; each call adds one line to
// the text log, so the log reads as the history of the screen mode.
std::string IsfullShown() {
  return "gosub *show_isfull\n";
}

TEST(WindowEventFile, MenuAndWindowshotLinesParse) {
  std::vector<shell::ScriptedEvent> events;
  std::string error;
  // Three lines give two events: the wait makes no event of its own but becomes the delay of the
  // menu event after it, hence delayMs 5 there.
  ASSERT_TRUE(shell::ParseEventScript("wait 5\nmenu 40002\nwindowshot bar_1\n", events, error))
      << error;
  ASSERT_EQ(events.size(), 2u);
  ASSERT_EQ(events[0].messages.size(), 1u);
  EXPECT_EQ(events[0].messages[0].kind, shell::MessageKind::MenuCommand);
  EXPECT_EQ(events[0].messages[0].code, 40002);
  EXPECT_EQ(events[0].delayMs, 5u);
  EXPECT_EQ(events[1].kind, shell::ScriptedEvent::Kind::WindowShot);
  EXPECT_EQ(events[1].name, "bar_1");
  for (const char* bad :
       {"menu\n", "menu 65536\n", "menu -1\n", "menu 1 2\n", "windowshot a/b\n"}) {
    EXPECT_FALSE(shell::ParseEventScript(bad, events, error)) << bad;
    EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
  }
}

TEST(WindowCommands, IsfullFollowsTheMenuCommands) {
  TestTitle title;
  title.Script(Title("", IsfullShown() + "menu_full\n" + IsfullShown() + "menu_window\n" +
                             IsfullShown() + "end\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"Ｎ", "Ｙ", "Ｎ"}));
}

TEST(WindowCommands, AltEnterSwitchesAndSwitchesBack) {
  TestTitle title;
  title.Script(Title("", "click\n" + IsfullShown() + "click\n" + IsfullShown() + "end\n"));
  // Enter by itself ends a click wait, but with Alt held it must not. If it did, the first click
  // event would already end the second wait, and the log would be Ｙ, Ｙ instead of Ｙ, Ｎ.
  RunResult r = title.RunWithEvents(
      "idle\nkey Alt down\nkey Return\nkey Alt up\nwait 100\nclick\n"
      "idle\nkey Alt down\nkey Return\nkey Alt up\nwait 100\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"Ｙ", "Ｎ"}));
}

TEST(WindowCommands, F11AloneSwitchesLikeAltEnter) {
  struct Case {
    const char* name;
    const char* keys;
    const char* shown;  // isfull after the keys
  };
  // A held Shift, Ctrl or Alt turns the switch off, and a second F11 goes back to the window. F10
  // shows that not just any function key switches.
  const Case cases[] = {
      {"F11", "key F11\n", "Ｙ"},
      {"F11 twice", "key F11\nwait 100\nkey F11\n", "Ｎ"},
      {"Shift+F11", "key Shift down\nkey F11\nkey Shift up\n", "Ｎ"},
      {"Ctrl+F11", "key Ctrl down\nkey F11\nkey Ctrl up\n", "Ｎ"},
      {"Alt+F11", "key Alt down\nkey F11\nkey Alt up\n", "Ｎ"},
      {"F10", "key F10\n", "Ｎ"},
  };
  for (const Case& c : cases) {
    TestTitle title;
    title.Script(Title("", "click\n" + IsfullShown()));
    // The click comes last because the story stands in its click wait until then; isfull therefore
    // reads the mode the keys left behind.
    RunResult r = title.RunWithEvents(std::string("idle\n") + c.keys + "wait 100\nclick\n");
    EXPECT_EQ(r.exitStatus, 0) << c.name << r.stderrText;
    EXPECT_EQ(r.textLog, std::vector<std::string>{c.shown}) << c.name;
  }
}

TEST(WindowCommands, F11GoesToAButtonWaitThatReadsFunctionKeys) {
  TestTitle title;
  // After getfunction the key belongs to the script: F11 ends btnwait with -31 in %1, and the Ｎ
  // after it shows that the window did not switch as well. No click is needed to go on.
  title.Script(Title("", "getfunction\nbtnwait %1\n%1\n" + IsfullShown()));
  RunResult r = title.RunWithEvents("idle\nkey F11\nwait 100\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, (std::vector<std::string>{"－３１", "Ｎ"}));
}

TEST(WindowCommands, MenuEventsReachTheWindow) {
  TestTitle title;
  title.Script(Title("", "click\n" + IsfullShown() + "end\n"));
  RunResult r = title.RunWithEvents("idle\nmenu 40002\nwait 100\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ｙ"});
}

TEST(WindowCommands, IsfullNeedsANumericVariable) {
  // A plain number, a string variable and no argument at all must end in the same message. The
  // rfind with position 0 tests that stderr begins with it.
  for (const char* argument : {"5", "$1", ""}) {
    TestTitle title;
    title.Script(Title("", std::string("isfull ") + argument + "\nend\n"));
    RunResult r = title.Run();
    EXPECT_EQ(r.exitStatus, 1) << argument;
    EXPECT_EQ(r.stderrText.rfind("構文エラー\nisfullの引数は数字変数です。\n", 0), 0u)
        << r.stderrText;
  }
}

TEST(WindowCommands, CaptionNeedsAText) {
  TestTitle title;
  // The faulty caption stands in the definition block, the good ones below in both the block and
  // the story, where a joined string expression is taken too. The good run checks that the script
  // gets past them, not what the title bar shows.
  title.Script(Title("caption 12\n", "end\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText.rfind("構文エラー\n文字列が来るべきところに文字列がありません。\n", 0), 0u)
      << r.stderrText;
  TestTitle fine;
  fine.Script(Title("caption \"タイトル\"\n", "mov $1,\"次\"\ncaption $1+\"の章\"\nＡ\nend\n"));
  EXPECT_EQ(fine.Run().textLog, std::vector<std::string>{"Ａ"});
}

TEST(WindowCommands, AutoModeFromTheMenuEndsClickWaitsByItself) {
  TestTitle title;
  title.Script(Title("", "menu_automode\nclick\nＢ\nend\n"));
  // Nothing but waiting: only auto mode can end the click wait.
  RunResult r = title.RunWithEvents("idle\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ｂ"});

  // The same story without menu_automode is the control: once the events are used up the click
  // wait ends the run with nothing shown, so the Ｂ above must come from auto mode.
  TestTitle without;
  without.Script(Title("", "click\nＢ\nend\n"));
  EXPECT_TRUE(without.RunWithEvents("idle\n").textLog.empty());
}

TEST(WindowCommands, MenuEndAsksAndCloses) {
  TestTitle title;
  // No event file is given, and the question is still answered with yes: the run ends with 0 and Ｂ
  // is never shown. The question's title and text are found in stderr.
  title.Script(Title("", "Ａ\nmenu_end\nＢ\nend\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find("終了確認\n終了しますか？"), std::string::npos) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

TEST(WindowCommands, EnglishdialogAsksInEnglish) {
  TestTitle title;
  title.Script(Title("englishdialog\n", "Ａ\nmenu_end\nＢ\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find("quit\nquit?\n"), std::string::npos) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

TEST(WindowCommands, OnePageAtATimeLeavesOutTheLineWaits) {
  // One click passes the "@" and the "\" of the first line only in page mode.
  const char* story = "Ａ@Ｂ\\\nＣ\\\n";
  // In the default form the click is spent on the "@", and the run ends at the "\" with one logged
  // line. In page mode the "@" does not wait, so the same click passes the "\" and Ｃ becomes the
  // second line.
  for (bool page : {false, true}) {
    TestTitle title;
    title.Script(Title("", std::string(page ? "menu_click_page\n" : "") + story));
    RunResult r = title.RunWithEvents("idle\nclick\n");
    EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
    EXPECT_EQ(r.textLog.size(), page ? 2u : 1u);
  }
  // Back to the default form.
  TestTitle back;
  back.Script(Title("", std::string("menu_click_page\nmenu_click_def\n") + story));
  EXPECT_EQ(back.RunWithEvents("idle\nclick\n").textLog.size(), 1u);
}

TEST(WindowCommands, TheResetEntryAsksAndStartsAgain) {
  TestTitle title;
  title.Script(Title("", "Ａ\nclick\nＢ\nclick\nend\n"));
  // The first idle reaches the wait after Ａ, where the menu event restarts the story; the reset
  // question needs no event of its own. The later clicks then play the new pass. Had the story
  // simply gone on, the second logged line would be Ｂ, not Ａ.
  RunResult r = title.RunWithEvents("idle\nmenu 40028\nidle\nclick\nidle\nclick\n");
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find("リセット確認\nリセットしますか？"), std::string::npos);
  ASSERT_GE(r.textLog.size(), 2u);
  EXPECT_EQ(r.textLog[0], "Ａ");
  EXPECT_EQ(r.textLog[1], "Ａ");
}

TEST(WindowCommands, TheVersionEntryShowsVersionstr) {
  TestTitle standard;
  standard.Script(Title("", "click\nend\n"));
  RunResult r = standard.RunWithEvents("idle\nmenu 40005\nwait 10\nclick\n");
  EXPECT_NE(r.stderrText.find("バージョン情報\nTarvik Version 2.82\n"), std::string::npos)
      << r.stderrText;
  TestTitle own;
  // The two strings of versionstr become the two lines of the box, in place of the standard text.
  own.Script(Title("versionstr \"物語 1.0\",\"作者\"\n", "click\nend\n"));
  r = own.RunWithEvents("idle\nmenu 40005\nwait 10\nclick\n");
  EXPECT_NE(r.stderrText.find("バージョン情報\n物語 1.0\n作者\n"), std::string::npos)
      << r.stderrText;
}

TEST(WindowCommands, VersionOptionPrintsTheDefaultVersionBox) {
  TestTitle title;
  title.Script(Title("", "click\nend\n"));
  // One run of the box serves both options, since each must print the same two lines as it.
  RunResult box = title.RunWithEvents("idle\nmenu 40005\nwait 10\nclick\n");
  for (const char* option : {"--version", "-v"}) {
    RunResult printed = title.Run({option});
    EXPECT_EQ(printed.exitStatus, 0) << option;
    ASSERT_NE(printed.stdoutText.find('\n'), std::string::npos) << option;
    // The engine's line is taken from the output itself and checked just for its "tarv " start, so
    // a new engine version needs no change here. Standard output puts this line first, the box
    // puts it second.
    std::string engine_line = printed.stdoutText.substr(0, printed.stdoutText.find('\n'));
    EXPECT_EQ(engine_line.rfind("tarv ", 0), 0u) << engine_line;
    EXPECT_EQ(printed.stdoutText, engine_line + "\nTarvik Version 2.82\n") << option;
    // The box shows the same two lines.
    EXPECT_NE(box.stderrText.find("バージョン情報\nTarvik Version 2.82\n" + engine_line + "\n"),
              std::string::npos)
        << box.stderrText;
  }
}

struct SkipKeyCase {
  const char* name;
  bool ctrlalt;
  const char* keys;
  bool ends;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name
// instead of the bytes of the struct.
void PrintTo(const SkipKeyCase& c, std::ostream* out) {
  *out << c.name;
}

class SkipKey : public ::testing::TestWithParam<SkipKeyCase> {};

TEST_P(SkipKey, EndsADelayAsCtrlaltSays) {
  const SkipKeyCase& c = GetParam();
  TestTitle title;
  title.Script(Title(c.ctrlalt ? "ctrlalt\n" : "", "delay 100000\nＢ\nend\n"));
  // The delay of 100000 ms is far beyond the limit of 20000 ms, so a delay the keys do not cut
  // short ends the run with status 3 before Ｂ is shown.
  RunResult r = title.RunWithEvents(std::string("wait 1000\n") + c.keys, {"--limit-ms", "20000"});
  EXPECT_EQ(r.exitStatus, c.ends ? 0 : 3) << r.stderrText;
  EXPECT_EQ(r.textLog.size(), c.ends ? 1u : 0u);
}

// No key is released again, so in the last case Alt is still down when Ctrl joins it. With ctrlalt
// neither key is enough alone.
const SkipKeyCase kSkipKeyCases[] = {
    {"CtrlAlone", false, "key Ctrl down\n", true},
    {"CtrlAloneWithCtrlalt", true, "key Ctrl down\n", false},
    {"AltAloneWithCtrlalt", true, "key Alt down\n", false},
    {"CtrlAndAltWithCtrlalt", true, "key Alt down\nkey Ctrl down\n", true},
};

// The generated names become part of the test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SkipKey, ::testing::ValuesIn(kSkipKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DefinitionErrorCase {
  const char* name;
  const char* definitions;
  const char* message;  // title and text
};

void PrintTo(const DefinitionErrorCase& c, std::ostream* out) {
  *out << c.name;
}

class MenuDefinitionErrors : public ::testing::TestWithParam<DefinitionErrorCase> {};

// The empty text log shows that the error comes before the story starts, as its first line would
// log Ａ.
TEST_P(MenuDefinitionErrors, EndTheRun) {
  const DefinitionErrorCase& c = GetParam();
  TestTitle title;
  title.Script(Title(c.definitions, "Ａ\nend\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_EQ(r.stderrText.rfind(c.message, 0), 0u) << r.stderrText;
  EXPECT_TRUE(r.textLog.empty());
}

// The last case differs from a valid entry just in its quotes: the menu name must be a bare word,
// and "end" as a string gets the same error as an unknown name.
const DefinitionErrorCase kDefinitionErrorCases[] = {
    {"ResetmenuTwice", "resetmenu\nresetmenu\n", "エラー\nresetmenuは一度だけしか使えません。\n"},
    {"InsertmenuWithoutResetmenu", "insertmenu \"終了\",end\n",
     "エラー\nresetmenuを使わないとメニューをカスタムできません。\n"},
    {"UnknownMenuName", "resetmenu\ninsertmenu \"何か\",sometimes\n",
     "エラー\nメニューカスタマイズ指定が間違っています。\n"},
    {"QuotedMenuName", "resetmenu\ninsertmenu \"終了\",\"end\"\n",
     "エラー\nメニューカスタマイズ指定が間違っています。\n"},
};

INSTANTIATE_TEST_SUITE_P(Cases, MenuDefinitionErrors, ::testing::ValuesIn(kDefinitionErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowCommands, AGoodMenuDefinitionRuns) {
  TestTitle title;
  // This checks that the definitions are accepted together and the story is reached, not what the
  // resulting menu looks like. TEXTFAST in capitals is part of that.
  title.Script(
      Title("resetmenu\ninsertmenu \"終了\",end\ninsertmenu \"設定\",sub\n"
            "insertmenu \"速い\",TEXTFAST,1\ninsertmenu \"書体\",font\nkillmenu 2\ndeletemenu\n"
            "ctrlalt\nmode_ext\nmode_zorva\nmode_plim\ndllfont \"\"\n",
            "Ａ\nend\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"Ａ"});
}

TEST(WindowCommands, DefinitionOnlyCommandsAreUnknownInTheStory) {
  TestTitle title;
  // The same command passes in the definition block; after game it must stop the run with an error
  // that names it.
  title.Script(Title("", "resetmenu\nend\n"));
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  EXPECT_NE(r.stderrText.find("resetmenu"), std::string::npos) << r.stderrText;
}

}  // namespace
}  // namespace tarv::testing
