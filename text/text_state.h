// State of the text subsystem: text window, display, backlog, selections,
// buttons, traps and timers.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "text/button_state.h"
#include "text/text_window.h"

namespace tarv {

class GlyphRenderer;  // text/glyph_renderer.h

// Committed pages oldest first with their page tags, and the page shown.
struct BacklogStore {
  std::deque<std::string> pages;
  std::deque<std::string> tags;
  std::string current;
  std::string currentTag;
  int32_t committed = 0;  // the current page was committed and nothing was added since
  int32_t tagSet = 0;     // SetPageTag ran since the last commit (saves keep it)
  int32_t maxPages = 16;
};

// How the lookback screen looks and sounds.
struct LookbackLook {
  int32_t colour = 0xFFFF40;
  std::string pageTurnSound;
  int32_t markerSprites = 0;  // lookbacksp: sprites instead of pictures
  int32_t upSprite = -1, downSprite = -1;
  // Older highlighted, older, newer highlighted, newer.
  std::array<std::string, 4> markerTags{"uoncur.bmp", "uoffcur.bmp", "doncur.bmp", "doffcur.bmp"};
  std::array<Surface, 4> markerPictures;
};

// The look and sounds of the in-window system menus (right-click menu,
// confirmations, save and load menus).
struct MenuLook {
  int32_t glyphWidth = 26, glyphHeight = 26;
  int32_t advanceX = 26, advanceY = 28;
  int32_t bold = 1, shadow = 1;
  int32_t colour = 0x999999;  // the screen behind a system menu is multiplied by it
  int32_t highlight = 0xFFFFFF, normal = 0xAAAAAA, noData = 0x555599;
  // Open, cancel, select, decide, refuse, yes, no.
  std::array<std::string, 7> sounds;
};

enum class MenuSound : uint8_t { Open, Cancel, Select, Decide, Refuse, Yes, No };

struct RightClickMenuEntry {
  std::string label;  // Shift-JIS
  int32_t code = 0;   // the system call it runs
};

// What a right click does and the system-call bookkeeping.
struct RightClickState {
  int32_t enabled = 1;  // rmode
  int32_t mode = 0;     // 0 hide the window, 1 menu, 2 routine, -1 lookback, -2 off
  std::vector<RightClickMenuEntry> menu;
  std::string routineLabel;  // rgosub
  int32_t systemCallRunning = 0;
  // Where the right-click routine returns to when it was entered from a
  // selection: the selection command itself, so that it is offered again.
  int32_t resumePosition = -1;
};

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

  BacklogStore backlog;
  LookbackLook lookback;

  // Selections: highlighted and normal colours; start, move and choose sounds.
  int32_t selectHighlight = 0xFFFFFF, selectNormal = 0xAAAAAA;
  std::array<std::string, 3> selectSounds;

  MenuLook menuLook;
  RightClickState rightClick;
  // DrawString draws with the menu look over the whole screen (a system
  // screen is open); the first string first dims the screen.
  int32_t systemScreen = 0;
  int32_t systemScreenFresh = 0;
  Surface systemBackdrop;  // the dimmed screen glyph boxes are restored from

  // Buttons and button waits, the custom selection, traps and timers.
  ButtonState buttons;
  CustomSelection customSelection;
  TrapState traps;

  std::shared_ptr<GlyphRenderer> glyphs;  // fonts and the glyph cache
};

}  // namespace tarv
