/*
 * Draws a standalone string, two bytes to a character, on the text grid or at a pixel position.
 * DrawString settles the look, font and clip rectangle once, then walks the bytes and hands each
 * character that fits to DrawOne. DrawOne puts back the background under the character's box,
 * draws the glyph there and presents that box.
 */
#include "text/draw_string.h"

#include "text/glyph_access.h"
#include "text/glyph_blend.h"
#include "text/line_run.h"
#include "text/scene_seam.h"
#include "text/system_screen.h"
#include "text/text_window_ops.h"

namespace tarv {
namespace {

// The look a string is drawn with: the text window's, or on system screens
// the menu's.
struct StringLook {
  int32_t glyphWidth, glyphHeight, advanceX, advanceY, bold, shadow;
};

StringLook LookFor(const TextState& t) {
  const TextWindow& w = t.window;
  if (t.systemScreen) {
    const MenuLook& m = t.menuLook;
    return {m.glyphWidth, m.glyphHeight, m.advanceX, m.advanceY, m.bold, m.shadow};
  }
  return {w.glyphWidth, w.glyphHeight, w.advanceX, w.advanceY, w.bold, w.shadow};
}

void DrawOne(EngineState& state, const StringLook& look, SizedFont& font, uint8_t b0, uint8_t b1,
             int32_t px, int32_t py, RgbColour colour, const shell::Rect& clip) {
  TextState& t = state.text;
  TextWindow& w = t.window;
  GlyphRenderer& glyphs = Glyphs(state);
  // The 2 extra pixels make room for the outlined style, whose copies reach px + 2 and py + 2: a
  // 24 pixel wide glyph at 100 gets a box from 100 to 126.
  shell::Rect box{px, py, px + look.glyphWidth + 2, py + look.glyphHeight + 2};
  // On system screens the box goes back to the dimmed screen, and the
  // menu's glyphs stay out of the page's TextLayer.
  if (t.systemScreen) {
    RestoreSystemBackdrop(state, box);
  } else {
    ComposeIntoDisplay(state, box);
  }
  PixelView display = DisplayPixels(state);
  if (w.stringStyle == 1 || w.stringStyle == 2) {
    const GlyphBitmap& g = glyphs.Plain(font, look.glyphWidth, look.glyphHeight, b0, b1);
    if (w.stringStyle == 2) {
      // Four black copies around the centre (px + 1, py + 1) form a one-pixel outline. The
      // coloured copy must come last, because WritePlainGlyph overwrites what is there.
      const RgbColour black{0, 0, 0};
      WritePlainGlyph(display, g, px + 1, py, black, clip);
      WritePlainGlyph(display, g, px, py + 1, black, clip);
      WritePlainGlyph(display, g, px + 2, py + 1, black, clip);
      WritePlainGlyph(display, g, px + 1, py + 2, black, clip);
      WritePlainGlyph(display, g, px + 1, py + 1, colour, clip);
    } else {
      WritePlainGlyph(display, g, px, py, colour, clip);
    }
  } else {
    const GlyphBitmap& g =
        glyphs.Filtered(font, look.glyphWidth, look.glyphHeight, b0, b1, look.bold != 0);
    BlendGlyph(display, t.systemScreen ? nullptr : &t.layer, g, px, py, colour,
               WindowShadow(w, look.shadow != 0), clip);
  }
  PresentDisplay(state, box);
}

}  // namespace

int32_t DrawString(EngineState& state, std::string_view text, int32_t& x, int32_t& y,
                   int32_t colour) {
  TextState& t = state.text;
  TextWindow& w = t.window;
  bool system = t.systemScreen != 0;
  if (system && t.systemScreenFresh) DimSystemScreen(state);
  StringLook look = LookFor(t);
  bool cell_x = x >= 0, cell_y = y >= 0;
  bool cell_mode = cell_x && cell_y;
  // With originX 10 and advanceX 26, x = 2 and x = -62 both start at pixel 62.
  int32_t px = cell_x ? w.originX + x * look.advanceX : -x;
  int32_t py = cell_y ? w.originY + y * look.advanceY : -y;
  bool plain = w.stringStyle == 1 || w.stringStyle == 2;
  FontRequest request;
  request.face = w.faceName;
  request.bold = look.bold != 0;
  request.vertical = w.vertical != 0;
  request.height = plain ? look.glyphHeight : 3 * look.glyphHeight;
  request.width = plain ? look.glyphWidth / 2 : 3 * look.glyphWidth / 2;
  SizedFont* font = Glyphs(state).Select(request);
  shell::Rect clip = system ? shell::Rect{0, 0, state.script.screenWidth, state.script.screenHeight}
                            : WindowRect(w);
  RgbColour c = ColourFromRgb(colour);
  int32_t drawn = 0;
  for (size_t i = 0; i < text.size() && text[i] != 0;) {
    unsigned char b0 = static_cast<unsigned char>(text[i]);
    if (b0 == ' ' || b0 == '\t') {
      ++i;
      continue;
    }
    unsigned char b1 = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (b1 == 0) break;
    i += 2;
    // A character that doesn't fit whole is skipped, but the pen still moves on, so later ones
    // keep their places.
    bool inside = px >= clip.left && py >= clip.top && px + look.glyphWidth <= clip.right &&
                  py + look.glyphHeight <= clip.bottom;
    if (inside) DrawOne(state, look, *font, b0, b1, px, py, c, clip);
    if (w.vertical) {
      py += look.advanceY;
    } else {
      px += look.advanceX;
    }
    if (!cell_mode) continue;
    if (drawn < t.lineWidthChars) ++drawn;
    ++x;
    if (system) continue;
    // Here x is already the next column. With 20 columns, x = 18 and m = 1 stay on the line, while
    // x = 19 and m = 1 give 20 and wrap early.
    int32_t m = KinsokuCount(t, ScanPlainText(text.substr(i)));
    if (x + m >= t.lineWidthChars) {
      x = 0;
      ++y;
      px = w.originX;
      py = w.originY + y * look.advanceY;
    }
  }
  // When the last character has just wrapped, x is 0 and the line is not advanced a second time.
  if (cell_mode && x != 0) {
    x = 0;
    ++y;
  }
  return cell_mode ? drawn : 0;
}

}  // namespace tarv
