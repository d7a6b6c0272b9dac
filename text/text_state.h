// State of the text subsystem: text window, display, backlog, selections,
// buttons, traps and timers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarv {

struct TextState {
  // Text cursor within the page (column and line, counted from 0).
  int32_t cursorColumn = 0;
  int32_t cursorLine = 0;
  int32_t pageLines = 16;       // lines in the text window page
  int32_t lineWidthChars = 23;  // full-width characters per line
  int32_t skipMode = 0;
  int32_t autoMode = 0;
  int32_t autoModeTime = 1000;  // auto-mode wait in ms; negative: -autoModeTime ms per character
  int32_t autoClickActive = 0;  // `autoclick`: every click wait ends after autoClickTime ms
  int32_t autoClickTime = 0;
  int32_t chunkCharacters = 0;  // characters of the chunk being shown (auto mode's wait)
  int32_t kidokumode = 0;
  std::string currentPageTag;
  std::string currentPageText;
  std::vector<std::string> committedPages;  // stand-in backlog
};

}  // namespace tarv
