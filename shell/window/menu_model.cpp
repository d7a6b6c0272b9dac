/*
 * Holds the default menu and the script names of commands as data, and searches and edits menu
 * trees in memory. An entry is either a popup with child entries or an item with a command number,
 * and the tree functions walk into popups recursively. Nothing here updates the platform's bar, so
 * callers follow their edits with SyncMenuBar. Fixed labels pass through shell::Sjis, while font
 * names are stored as they arrive.
 */
#include "shell/window/menu_model.h"

#include "shell/platform/encoding.h"
#include "shell/platform/menu_commands.h"

namespace tarv {
namespace {

namespace menu = shell::menu;
using shell::MenuEntry;

MenuEntry Item(const char* utf8, int32_t command, bool checked = false) {
  MenuEntry e;
  e.text = shell::Sjis(utf8);
  e.command = command;
  e.checked = checked;
  return e;
}

// The command is left unset, which does no harm because the searches test the popup flag before
// they compare commands.
MenuEntry Popup(const char* utf8, std::vector<MenuEntry> entries) {
  MenuEntry e;
  e.text = shell::Sjis(utf8);
  e.popup = true;
  e.entries = std::move(entries);
  return e;
}

struct NamedCommand {
  const char* name;
  int32_t command;
};

// Names here must be in upper case, since EqualsUpperCase folds only the text it is given; a
// lower-case letter in the table would never match.
constexpr NamedCommand kMenuNames[] = {
    {"RESET", menu::kReset},
    {"END", menu::kEnd},
    {"FULL", menu::kFullscreen},
    {"WINDOW", menu::kWindowed},
    {"VERSION", menu::kVersion},
    {"SKIP", menu::kSkip},
    {"AUTO", menu::kAutoMode},
    {"CDDRIVE", menu::kCdDrive},
    {"DWAVEVOLUME", menu::kVolume},
    {"WAVEON", menu::kSoundOn},
    {"WAVEOFF", menu::kSoundOff},
    {"CDON", menu::kCdOn},
    {"CDOFF", menu::kCdOff},
    {"TEXTSLOW", menu::kTextSlow},
    {"TEXTMIDDLE", menu::kTextNormal},
    {"TEXTFAST", menu::kTextFast},
    {"CLICKDEF", menu::kClickDefault},
    {"CLICKPAGE", menu::kClickPage},
    {"KIDOKUON", menu::kSkipReadOnlyOn},
    {"KIDOKUOFF", menu::kSkipReadOnlyOff},
    {"TEXTSPEED", menu::kTextSpeedDialog},
    {"AUTOSPEED", menu::kAutoSpeedDialog},
    {"SCREENSHOT", menu::kScreenshot},
};

// Folds only the ASCII letters, by subtracting 32: 'e' is 101 and becomes 69, 'E'.
bool EqualsUpperCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != upper[i]) return false;
  }
  return true;
}

}  // namespace

// Choices that exclude each other start with one entry checked. The font popup holds only the
// default entry, by which ApplyGameCommand later finds the popup to fill.
shell::MenuBar DefaultWindowMenu() {
  shell::MenuBar bar;
  bar.entries = {
      Popup("画面",
            {Item("フルスクリーン", menu::kFullscreen), Item("ウィンドウ", menu::kWindowed, true),
             Item("スクリーンショット (F12)", menu::kScreenshot),
             Popup("スケーリング", {Item("なめらか", menu::kScaleSmooth, true),
                                    Item("くっきり（整数倍）", menu::kScaleSharp)})}),
      Popup("フォント", {Item("デフォルト", menu::kDefaultFont, true)}),
      Popup("表示形式", {Item("デフォルト", menu::kClickDefault, true),
                         Item("一ページごと", menu::kClickPage)}),
      Popup("文字速度", {Item("低速", menu::kTextSlow), Item("普通", menu::kTextNormal, true),
                         Item("高速", menu::kTextFast)}),
      Popup("ボリューム", {Item("オン", menu::kSoundOn, true), Item("オフ", menu::kSoundOff),
                           Item("ボリューム", menu::kVolume)}),
      Item("選択肢まで進む", menu::kSkip),
      Item("オートモード", menu::kAutoMode),
      Popup("CD-DA",
            {Item("演奏ドライブ選択", menu::kCdDrive),
             Popup("CD-DA再生", {Item("オン", menu::kCdOn, true), Item("オフ", menu::kCdOff)})}),
      Item("バージョン情報", menu::kVersion),
      Item("終了", menu::kEnd),
  };
  return bar;
}

// As 0 reports an unknown name, no name in the table may stand for command 0.
int32_t MenuCommandForName(std::string_view name) {
  for (const NamedCommand& n : kMenuNames) {
    if (EqualsUpperCase(name, n.name)) return n.command;
  }
  return 0;
}

// The pointer refers into the tree and is valid only until the list holding the entry changes.
MenuEntry* FindMenuCommand(std::vector<MenuEntry>& entries, int32_t command) {
  for (MenuEntry& e : entries) {
    if (e.popup) {
      if (MenuEntry* found = FindMenuCommand(e.entries, command)) return found;
    } else if (e.command == command) {
      return &e;
    }
  }
  return nullptr;
}

// Looks through this list's own items before entering its popups, so a direct item wins over a
// nested one. An item on the bar itself yields the bar's list.
std::vector<MenuEntry>* FindPopupHolding(std::vector<MenuEntry>& entries, int32_t command) {
  for (MenuEntry& e : entries) {
    if (!e.popup && e.command == command) return &entries;
  }
  for (MenuEntry& e : entries) {
    if (!e.popup) continue;
    if (std::vector<MenuEntry>* found = FindPopupHolding(e.entries, command)) return found;
  }
  return nullptr;
}

// Goes on after a match, because insertmenu can add the same command more than once; a command
// that is absent changes nothing.
void SetMenuCheck(std::vector<MenuEntry>& entries, int32_t command, bool checked) {
  for (MenuEntry& e : entries) {
    if (e.popup) {
      SetMenuCheck(e.entries, command, checked);
    } else if (e.command == command) {
      e.checked = checked;
    }
  }
}

void CheckMenuChoice(std::vector<MenuEntry>& entries, int32_t chosen,
                     std::initializer_list<int32_t> partners) {
  // Clearing comes first, so `chosen` may also be among the partners, as ChooseTextSpeed does with
  // all three speeds.
  for (int32_t partner : partners) SetMenuCheck(entries, partner, false);
  SetMenuCheck(entries, chosen, true);
}

void InsertEnumeratedFonts(std::vector<MenuEntry>& popup, std::vector<std::string>& table,
                           const std::vector<std::string>& faces) {
  int32_t count = 0;
  for (const std::string& face : faces) {
    // Stopping here keeps font commands below kFontLimit, where HandleMenuCommand separates them
    // from the fixed commands.
    if (count >= menu::kFontLimit) break;
    // The number is used up even by a skipped face: "A", "@A", "B" give commands 0 and 2, with an
    // empty table slot at 1.
    int32_t command = count++;
    if (face.empty() || face[0] == '@') continue;
    // Searched anew for each face, because every insertion moves the default entry; faces thus
    // keep their order. Without a default entry they go to the end.
    size_t at = 0;
    while (at < popup.size() && (popup[at].popup || popup[at].command != menu::kDefaultFont)) ++at;
    MenuEntry item;
    item.text = face;
    item.command = command;
    popup.insert(popup.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    if (table.size() <= static_cast<size_t>(command))
      table.resize(static_cast<size_t>(command) + 1);
    table[static_cast<size_t>(command)] = face;
  }
}

}  // namespace tarv
