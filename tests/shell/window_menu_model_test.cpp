// The window menu's model: the menu the window starts with, the menu names,
// check marks, the font enumeration and the menu-definition commands.
#include <gtest/gtest.h>

#include "shell/platform/menu_commands.h"
#include "tests/shell/window_fixture.h"

namespace tarv::testing {
namespace {

namespace menu = shell::menu;

// Menu texts are kept in Shift-JIS while the literals here are UTF-8, so Japanese labels go
// through this before they are compared. Plain ASCII face names are the same in both and are
// compared directly.
std::string Utf8(const std::string& sjis) {
  return shell::Cp932ToUtf8(sjis);
}

// Labels of entries, UTF-8.
std::vector<std::string> Labels(const std::vector<shell::MenuEntry>& entries) {
  // Takes one level only: the entries inside a popup need a call of their own.
  std::vector<std::string> labels;
  for (const shell::MenuEntry& e : entries) labels.push_back(Utf8(e.text));
  return labels;
}

TEST(WindowMenuModel, StartsWithTheDefaultEntriesChecked) {
  shell::MenuBar bar = DefaultWindowMenu();
  EXPECT_EQ(Labels(bar.entries),
            (std::vector<std::string>{"画面", "フォント", "表示形式", "文字速度", "ボリューム",
                                      "選択肢まで進む", "オートモード", "CD-DA", "バージョン情報",
                                      "終了"}));
  struct Mark {
    int32_t command;
    bool checked;
  };
  const Mark kMarks[] = {
      {menu::kFullscreen, false},  {menu::kWindowed, true},   {menu::kDefaultFont, true},
      {menu::kClickDefault, true}, {menu::kClickPage, false}, {menu::kTextSlow, false},
      {menu::kTextNormal, true},   {menu::kTextFast, false},  {menu::kSoundOn, true},
      {menu::kSoundOff, false},    {menu::kVolume, false},    {menu::kSkip, false},
      {menu::kAutoMode, false},    {menu::kCdDrive, false},   {menu::kCdOn, true},
      {menu::kCdOff, false},       {menu::kVersion, false},   {menu::kEnd, false},
  };
  // The bar has ten entries but the table names eighteen commands, so the lookup has to go down
  // into the popups as well. A missing command stops the test before its null pointer is read.
  for (const Mark& m : kMarks) {
    shell::MenuEntry* e = FindMenuCommand(bar.entries, m.command);
    ASSERT_NE(e, nullptr) << m.command;
    EXPECT_EQ(e->checked, m.checked) << m.command;
  }
  // The CD-DA popup holds the play popup.
  shell::MenuEntry& cd = bar.entries[7];
  // Index 7 is "CD-DA" in the label list above. The size is asserted first because entries[1] is
  // read next.
  ASSERT_EQ(cd.entries.size(), 2u);
  EXPECT_TRUE(cd.entries[1].popup);
  EXPECT_EQ(Utf8(cd.entries[1].text), "CD-DA再生");
}

TEST(WindowMenuModel, NamesAreComparedInUpperCase) {
  EXPECT_EQ(MenuCommandForName("reset"), menu::kReset);
  EXPECT_EQ(MenuCommandForName("TextMiddle"), menu::kTextNormal);
  EXPECT_EQ(MenuCommandForName("kidokuoff"), menu::kSkipReadOnlyOff);
  EXPECT_EQ(MenuCommandForName("autospeed"), menu::kAutoSpeedDialog);
  // 0 means that the name stands for no command. "font" gives 0 here although insertmenu accepts
  // it, and "resets" shows that the whole name must match, not just its beginning.
  EXPECT_EQ(MenuCommandForName("font"), 0);
  EXPECT_EQ(MenuCommandForName("resets"), 0);
}

TEST(WindowMenuModel, ACheckMarkMovesToTheChoice) {
  shell::MenuBar bar = DefaultWindowMenu();
  // The list holds the other choices of the group, whose marks are cleared. Normal is the one
  // checked at the start, so its mark is the one that really moves.
  CheckMenuChoice(bar.entries, menu::kTextFast, {menu::kTextSlow, menu::kTextNormal});
  EXPECT_TRUE(FindMenuCommand(bar.entries, menu::kTextFast)->checked);
  EXPECT_FALSE(FindMenuCommand(bar.entries, menu::kTextNormal)->checked);
  EXPECT_FALSE(FindMenuCommand(bar.entries, menu::kTextSlow)->checked);
}

TEST(WindowMenuModel, FontEnumerationSkipsVerticalFacesButCountsThem) {
  // A copy of the フォント popup, which holds only the default-font entry before the enumeration.
  std::vector<shell::MenuEntry> popup = DefaultWindowMenu().entries[1].entries;
  std::vector<std::string> table;
  InsertEnumeratedFonts(popup, table, {"Gothic", "@Gothic", "Mincho"});
  ASSERT_EQ(popup.size(), 3u);
  EXPECT_EQ(popup[0].text, "Gothic");
  EXPECT_EQ(popup[0].command, 0);
  EXPECT_EQ(popup[1].text, "Mincho");
  // A font's command is its index in the face list, skipped faces included: Gothic is 0, @Gothic
  // uses up 1, Mincho is 2. The table keeps an empty string at 1 so that a command still indexes
  // it directly. In this popup 0 is therefore a real font.
  EXPECT_EQ(popup[1].command, 2);
  EXPECT_EQ(popup[2].command, menu::kDefaultFont);
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[2], "Mincho");
  EXPECT_TRUE(table[1].empty());
}

TEST(WindowMenuModel, FontEnumerationStopsAtTheCountOf180) {
  // 150 vertical faces and 100 others: the count reaches 180 after 30 of the others.
  std::vector<std::string> faces;
  for (int i = 0; i < 150; ++i) faces.push_back("@Face" + std::to_string(i));
  for (int i = 0; i < 100; ++i) faces.push_back("Face" + std::to_string(i));
  std::vector<shell::MenuEntry> popup = DefaultWindowMenu().entries[1].entries;
  std::vector<std::string> table;
  InsertEnumeratedFonts(popup, table, faces);
  // The vertical faces use up 0 to 149, so Face0 gets 150 and Face29 gets 179, the last below 180.
  // Those 30 fonts and the default entry make 31.
  EXPECT_EQ(popup.size(), 31u);
  EXPECT_EQ(popup[29].text, "Face29");
  EXPECT_EQ(popup[29].command, 179);
  EXPECT_EQ(table.size(), 180u);
}

class MenuDefinitions : public WindowFixture {};

TEST_F(MenuDefinitions, EntriesInsertedLaterStandAboveEarlierOnes) {
  Run("resetmenu");
  EXPECT_TRUE(state_->window.menu.entries.empty());
  Run("insertmenu", "\"終わる\",END");
  Run("insertmenu", "\"最初から\",reset");
  std::vector<shell::MenuEntry>& bar = state_->window.menu.entries;
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_EQ(Utf8(bar[0].text), "最初から");
  EXPECT_EQ(bar[0].command, menu::kReset);
  EXPECT_EQ(bar[1].command, menu::kEnd);
  EXPECT_TRUE(platform_.barShown);
  // This is the platform's own copy of the bar, so its size shows that the second insertmenu
  // handed the changed bar over again.
  EXPECT_EQ(platform_.Bar().size(), 2u);
}

TEST_F(MenuDefinitions, ADepthInsertsIntoTheFirstPopup) {
  Run("resetmenu");
  Run("insertmenu", "\"終了\",end");
  Run("insertmenu", "\"設定\",sub");
  Run("insertmenu", "\"速い\",textfast,1");
  Run("insertmenu", "\"遅い\",textslow,1");
  Run("insertmenu", "\"詳細\",sub,1");
  // Each depth steps into the entry at position 0. Depth 2 goes through 設定 to 詳細, which is on top
  // only because it was inserted after 速い and 遅い; in another order 自動 would meet a plain command
  // there.
  Run("insertmenu", "\"自動\",auto,2");
  std::vector<shell::MenuEntry>& bar = state_->window.menu.entries;
  ASSERT_EQ(Labels(bar), (std::vector<std::string>{"設定", "終了"}));
  EXPECT_EQ(Labels(bar[0].entries), (std::vector<std::string>{"詳細", "遅い", "速い"}));
  ASSERT_EQ(bar[0].entries[0].entries.size(), 1u);
  EXPECT_EQ(bar[0].entries[0].entries[0].command, menu::kAutoMode);
  // No popup at position 0 at that depth: nothing is inserted.
  Run("insertmenu", "\"x\",end,3");
  EXPECT_EQ(bar[0].entries[0].entries.size(), 1u);
}

TEST_F(MenuDefinitions, AFontEntryEnumeratesIntoItsOwnPopup) {
  // Set before insertmenu, which asks the platform for the faces as it runs.
  platform_.faces = {"Face A", "@Face A", "Face B"};
  Run("resetmenu");
  Run("insertmenu", "\"書体\",font");
  std::vector<shell::MenuEntry>& bar = state_->window.menu.entries;
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_TRUE(bar[0].popup);
  ASSERT_EQ(bar[0].entries.size(), 3u);
  EXPECT_EQ(bar[0].entries[1].command, 2);
  EXPECT_EQ(Utf8(bar[0].entries[2].text), "デフォルト");
  EXPECT_TRUE(bar[0].entries[2].checked);
  // The game command does not enumerate a second time.
  ApplyGameCommand(*state_);
  // A second enumeration would add Face A and Face B again and give five entries.
  EXPECT_EQ(bar[0].entries.size(), 3u);
}

TEST_F(MenuDefinitions, KillmenuRemovesABarEntry) {
  // Positions count from 0, so 1 is フォント and 表示形式 moves up into its place. Position 40 is past the
  // end and removes nothing, which leaves nine of ten.
  Run("killmenu", "1");
  Run("killmenu", "40");
  std::vector<shell::MenuEntry>& bar = state_->window.menu.entries;
  ASSERT_EQ(bar.size(), 9u);
  EXPECT_EQ(Utf8(bar[1].text), "表示形式");
  EXPECT_EQ(platform_.Bar().size(), 9u);
}

TEST_F(MenuDefinitions, DeletemenuRemovesTheBarAtTheGameCommand) {
  Run("deletemenu");
  ApplyGameCommand(*state_);
  EXPECT_FALSE(platform_.barShown);
  // Full screen never shows it either.
  PostMenu(menu::kFullscreen);
  // Queued behind the menu command, so the pointer reaches the top edge when the window is already
  // in full screen.
  PostPointer(shell::MessageKind::PointerMove, 5, 3);
  Pump();
  EXPECT_TRUE(platform_.IsFullscreen());
  EXPECT_FALSE(platform_.barShown);
}

TEST_F(MenuDefinitions, TheGameCommandFillsTheDefaultFontMenu) {
  platform_.faces = {"Face A", "Face B"};
  ApplyGameCommand(*state_);
  std::vector<shell::MenuEntry>& fonts = state_->window.menu.entries[1].entries;
  EXPECT_EQ(Labels(fonts), (std::vector<std::string>{"Face A", "Face B", "デフォルト"}));
  // Without resetmenu nothing is posted.
  EXPECT_TRUE(QueuedMenuCommands().empty());
}

TEST_F(MenuDefinitions, TheGameCommandPostsTheMarksOfARebuiltMenu) {
  Run("resetmenu");
  PostMenu(menu::kTextFast);
  PostMenu(menu::kSoundOff);
  PostMenu(menu::kSkipReadOnlyOff);
  PostMenu(menu::kClickPage);
  // The choices must leave the queue here, or they would be counted among the commands that the
  // game command posts below. With the menu empty there is no entry to carry a mark, so they are
  // remembered outside the entries.
  Pump();
  ApplyGameCommand(*state_);
  // The order is the game command's own, not the player's: kTextFast was posted first and comes
  // sixth. Groups the player left alone, such as kWindowed and kCdOn, post their defaults.
  EXPECT_EQ(
      QueuedMenuCommands(),
      (std::vector<int32_t>{menu::kWindowed, menu::kSoundOff, menu::kSkipReadOnlyOff, menu::kCdOn,
                            menu::kClickPage, menu::kTextFast, menu::kDefaultFont}));
  // Posting alone changes nothing: the font mark stays at -1 until the queue is pumped.
  EXPECT_EQ(state_->window.checkedFontItem, -1);
  Pump();
  EXPECT_EQ(state_->window.checkedFontItem, menu::kDefaultFont);
}

TEST_F(MenuDefinitions, ANewStartRebuildsTheMenuAndKeepsThePlayersChoices) {
  Run("resetmenu");
  Run("insertmenu", "\"終了\",end");
  PostMenu(menu::kTextSlow);
  Pump();
  RestoreWindowDefaults(*state_);
  EXPECT_EQ(state_->window.menu.entries.size(), 10u);
  EXPECT_EQ(state_->window.menuResetDone, 0);
  // The ten entries are built anew, with kTextNormal checked by default, so the earlier choice has
  // to be applied to them again.
  EXPECT_TRUE(Checked(menu::kTextSlow));
  EXPECT_FALSE(Checked(menu::kTextNormal));
  Run("resetmenu");  // allowed again
}

}  // namespace
}  // namespace tarv::testing
