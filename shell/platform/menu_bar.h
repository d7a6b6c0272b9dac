// The window menu as plain data: the bar's entries, each an item that posts
// its command when chosen or a popup that holds more entries. Texts are the
// engine's Shift-JIS bytes. The engine edits it (shell/window); a window
// backend draws it and posts MenuCommand messages for the chosen items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarv::shell {

struct MenuEntry {
  std::string text;  // Shift-JIS; "\t" separates a shortcut shown on the right
  int32_t command = 0;
  bool checked = false;
  bool popup = false;
  std::vector<MenuEntry> entries;  // a popup's entries, top to bottom
};

// The bar's entries, left to right.
struct MenuBar {
  std::vector<MenuEntry> entries;
};

}  // namespace tarv::shell
