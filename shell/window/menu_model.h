// The window menu's model: the menu the window starts with, its command
// numbers and names, and the edits the menu commands make (check marks,
// inserted entries, enumerated fonts).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/menu_bar.h"
#include "shell/platform/menu_commands.h"

namespace tarv {

// The menu the window starts with, its default entries checked.
shell::MenuBar DefaultWindowMenu();

// The command of a menu name of `insertmenu` ("RESET", "END", ..., any
// case); 0 when the name is not one.
int32_t MenuCommandForName(std::string_view name);

// The first entry (depth first) with that command, or null.
shell::MenuEntry* FindMenuCommand(std::vector<shell::MenuEntry>& entries, int32_t command);
// The entries of the popup that holds the command, or null.
std::vector<shell::MenuEntry>* FindPopupHolding(std::vector<shell::MenuEntry>& entries,
                                                int32_t command);
// Checks or unchecks every entry with the command.
void SetMenuCheck(std::vector<shell::MenuEntry>& entries, int32_t command, bool checked);
// Checks `chosen` and unchecks its partners.
void CheckMenuChoice(std::vector<shell::MenuEntry>& entries, int32_t chosen,
                     std::initializer_list<int32_t> partners);

// Font enumeration into a popup: every face counts, those whose name starts
// with "@" (vertical writing) are left out, the others are inserted before
// the default-font entry with command = their count and stored in `table`
// at that index; the count stops at 180.
void InsertEnumeratedFonts(std::vector<shell::MenuEntry>& popup, std::vector<std::string>& table,
                           const std::vector<std::string>& faces);

}  // namespace tarv
