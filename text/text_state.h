// State of the text subsystem: text window, display, backlog, selections,
// buttons, traps and timers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/button_state.h"
#include "text/text_window.h"

namespace tarv {

class GlyphRenderer;  // text/glyph_renderer.h

struct TextState {
  TextWindow window;
  TextWindow storyWindow;         // the window as the definition block left it
  int32_t windowGeometrySet = 0;  // setwindow ran in the definition block
  TextLayer layer;

  // Text cursor within the page (column and line, counted from 0) and the
  // window's grid: lineWidthChars cells a line, pageLines lines a page (in
  // vertical mode: lineWidthChars vertical lines of pageLines cells).
  int32_t cursorColumn = 0;
  int32_t cursorLine = 0;
  int32_t pageLines = 16;
  int32_t lineWidthChars = 23;

  // Display settings.
  std::array<int32_t, 3> defaultSpeeds{40, 10, 0};
  int32_t speedIndex = 1;
  int32_t speedDialogMin = 0, speedDialogMax = 100;
  int32_t skipMode = 0;
  int32_t autoMode = 0;
  int32_t autoModeTime = 1000;  // negative: -autoModeTime ms per character
  int32_t autoModeMin = 0, autoModeMax = 0;
  int32_t autoClickActive = 0, autoClickTime = 0;
  int32_t pageAtATime = 0;
  int32_t clickSkipPage = 0;
  int32_t pageSkip = 0;
  std::string clickstrChars;
  std::string lineStartForbidden;
  std::string lineEndForbidden;
  int32_t kinsokuOff = 0;
  int32_t rubyOn = 0, rubyOn2 = 0;
  int32_t rubyWidth = -1, rubyHeight = -1;
  std::string rubyFace;
  int32_t indent = 0;
  std::string clickVoice, pageVoice;
  int32_t textButtonStart = 1;
  int32_t lookbackLogging = 1;
  int32_t kidokumode = 1;           // read-text skip: on at start
  int32_t speedMenuCustomised = 0;  // the window menu has a text-speed entry
  // Definition-block switches other parts read: the standing pictures stay
  // while all sprites are hidden (noteraseman); the quit and reset boxes
  // speak English (englishdialog).
  int32_t keepStandingWhenSpritesHidden = 0;
  int32_t englishDialog = 0;

  // The page's text buttons.
  std::vector<TextButton> pageButtons;
  int32_t nextTextButtonNumber = 1;

  // Wait cursors and which one a wait shows (-1 none).
  std::array<WaitCursor, 2> cursors;
  int32_t shownCursor = -1;
  int32_t chunkCharacters = 0;             // characters of the chunk being shown (auto mode's wait)
  int32_t cursorPenX = 0, cursorPenY = 0;  // where a relative wait cursor is placed
  int32_t lookbackOpen = 0;                // the lookback screen is showing

  // Backlog: the current page and the committed ones.
  std::string currentPageTag;
  std::string currentPageText;
  std::vector<std::string> committedPages;

  // Buttons and button waits, the custom selection, traps and timers.
  ButtonState buttons;
  SelectionColours selectionColours;
  CustomSelection customSelection;
  TrapState traps;

  std::shared_ptr<GlyphRenderer> glyphs;  // fonts and the glyph cache
};

}  // namespace tarv
