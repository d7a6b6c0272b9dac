// The text window record, the page's text buttons and the wait cursors.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace tarv {

// Face and metrics used for text sprites (`spfont`); glyphWidth -1 = not set.
struct SpriteFont {
  std::string face;
  int32_t glyphWidth = -1;
  int32_t glyphHeight = 0;
  int32_t advanceX = 0;
  int32_t advanceY = 0;
  int32_t bold = 0;
  int32_t shadow = 0;
};

struct RgbColour {
  int32_t red = 255, green = 255, blue = 255;
};

inline RgbColour ColourFromRgb(int32_t rgb) {
  return RgbColour{(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF};
}

// The geometry, metrics, colours and visibility of the story text window.
// The number of columns and lines and the cursor live in TextState (the
// statement reader reads them there).
struct TextWindow {
  int32_t originX = 21, originY = 16;  // pixel position of the top-left cell
  int32_t glyphWidth = 26, glyphHeight = 26;
  int32_t advanceX = 26, advanceY = 28;
  int32_t speed = 20;  // ms per character; -1: the speed chosen from the menu
  int32_t bold = 1;
  int32_t shadow = 1;
  int32_t background = 0x999999;  // colour filter, or -1 for backgroundPicture
  Surface backgroundPicture;
  int32_t x1 = 0, y1 = 0, x2 = 640, y2 = 480;  // inclusive corners
  int32_t vertical = 0;
  int32_t verticalRequested = 0;
  std::string faceName;         // Shift-JIS
  std::string nextFaceName;     // becomes faceName at the next page clear
  std::string defaultFaceName;  // offered as "default" by the font menu
  RgbColour textColour;
  std::array<int32_t, 256> colourSlots{};
  int32_t linkColour = 0xFFFF00;
  int32_t linkActiveColour = 0x88FFFF;
  int32_t shadowDistanceSet = 0;
  int32_t shadowDX = 0, shadowDY = 0;
  int32_t requestedVisible = 0;  // painted by screen refreshes
  int32_t displayed = 0;         // on the screen now
  int32_t textMode = 1;          // 0: no text may be shown
  int32_t textHidden = 0;        // background painted, text not
  int32_t eraseMode = 1;         // 0: never hidden for scene changes
  int32_t keepForStandingPictures = 0;
  int32_t windowBack = 0;  // painted beneath the sprites
  std::vector<int32_t> windowChips;
  SpriteFont spriteFont;
  int32_t stringStyle = 0;  // mojitype: 0 anti-aliased, 1 plain, 2 outlined
};

// The glyphs of the current page: colour already multiplied by coverage, and
// the coverage itself, both screen-sized and zero where there is no text.
struct TextLayer {
  Surface colourPlane;            // 24-bit
  std::vector<uint8_t> coverage;  // one byte a pixel, rows from the top
  int32_t width = 0, height = 0;  // of the coverage plane
};

struct TextButton {
  int32_t number = 0;
  int32_t left = 0, top = 0, right = 0;  // pixels
  std::string text;
  std::string action;  // used by textexbtn
};

// The cursor shown at a click wait (0, "@") or a page end (1, "\").
struct WaitCursor {
  std::string tag;
  Surface picture;
  int32_t relative = 1;  // offset from the text pen, else from the screen
  int32_t offsetX = 0, offsetY = 0;
};

}  // namespace tarv
