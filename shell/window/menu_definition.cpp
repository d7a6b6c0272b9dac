/*
 * Lets a script build its own window menu by editing the entry tree in state.window.menu, with
 * SyncMenuBar called after an edit. The order matters: resetmenu empties the tree and sets
 * menuResetDone, and insertmenu raises a script error while that flag is unset. New entries go to
 * the front of their list, so a script gives them in reverse order.
 */
#include "shell/window/menu_definition.h"

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "shell/platform/encoding.h"
#include "shell/platform/menu_commands.h"
#include "shell/window/menu_model.h"
#include "shell/window/window_links.h"
#include "shell/window/window_menu.h"

namespace tarv {
namespace {

namespace menu = shell::menu;
using shell::MenuEntry;

// The menu `depth` levels down, each level the popup at position 0; null
// when there is none.
std::vector<MenuEntry>* DescendFirstPopups(std::vector<MenuEntry>& entries, int32_t depth) {
  // Depth 0 is the bar itself and depth 2 the entries of the first popup's first popup. The
  // pointer leads into the tree, so it must be used before the lists above it change.
  std::vector<MenuEntry>* at = &entries;
  for (int32_t i = 0; i < depth; ++i) {
    if (at->empty() || !(*at)[0].popup) return nullptr;
    at = &(*at)[0].entries;
  }
  return at;
}

MenuEntry PopupEntry(std::string label) {
  MenuEntry e;
  e.text = std::move(label);
  e.popup = true;
  return e;
}

}  // namespace

void CommandResetmenu(EngineState& state) {
  WindowState& w = state.window;
  if (w.menuResetDone) ScriptError(state, "エラー", "resetmenuは一度だけしか使えません。");
  w.menu.entries.clear();
  w.menuResetDone = 1;
  w.menuChanged = 1;
  SyncMenuBar(state);
}

void CommandInsertmenu(EngineState& state) {
  WindowState& w = state.window;
  if (!w.menuResetDone) {
    ScriptError(state, "エラー", "resetmenuを使わないとメニューをカスタムできません。");
  }
  std::string label;
  ReadStringExpression(state, label);
  ExpectComma(state);
  Token name;
  ReadToken(state, name);
  int32_t depth = 0;
  SkipBlanks(state);
  if (PeekByte(state) == ',') {
    ExpectComma(state);
    depth = ReadNumberValue(state);
  }
  std::string_view word = name.View();
  int32_t command = MenuCommandForName(word);
  // Command 0 means the name is no fixed command; "font" and "sub" are let through because they
  // create popups.
  if (command == 0 && word != "font" && word != "sub") {
    ScriptError(state, "エラー", "メニューカスタマイズ指定が間違っています。");
  }
  if (word == "textspeed") UseTextSpeedDialogValues(state);
  std::vector<MenuEntry>* target = DescendFirstPopups(w.menu.entries, depth);
  if (!target) return;  // no such submenu: nothing to insert into
  if (command != 0) {
    MenuEntry item;
    item.text = std::move(label);
    item.command = command;
    target->insert(target->begin(), std::move(item));
  } else if (word == "font") {
    MenuEntry popup = PopupEntry(std::move(label));
    // The default entry is made before the fonts are filled in, as InsertEnumeratedFonts places
    // the faces in front of it.
    MenuEntry standard;
    standard.text = shell::Sjis("デフォルト");
    standard.command = menu::kDefaultFont;
    standard.checked = true;
    popup.entries.push_back(std::move(standard));
    target->insert(target->begin(), std::move(popup));
    FillFontMenu(state, target->front().entries);
  } else {
    // The new popup lands at position 0, so a following insertmenu with a depth one greater puts
    // its entry inside it.
    target->insert(target->begin(), PopupEntry(std::move(label)));
  }
  SyncMenuBar(state);
}

void CommandDeletemenu(EngineState& state) {
  // The entry tree is kept; ApplyGameCommand looks at noMenu and then syncs the bar.
  state.window.noMenu = 1;
  state.window.menuChanged = 1;
}

void CommandKillmenu(EngineState& state) {
  // Positions count top-level entries from 0, and those behind the erased one move down: after
  // killing 1, the former 2 is 1.
  int32_t position = ReadNumberValue(state);
  std::vector<MenuEntry>& bar = state.window.menu.entries;
  if (position < 0 || static_cast<size_t>(position) >= bar.size()) return;
  bar.erase(bar.begin() + position);
  SyncMenuBar(state);
}

}  // namespace tarv
