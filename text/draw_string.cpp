#include "text/draw_string.h"

#include "text/glyph_access.h"
#include "text/glyph_blend.h"
#include "text/line_run.h"
#include "text/scene_seam.h"
#include "text/text_window_ops.h"

namespace tarv {
namespace {

void DrawOne(EngineState& state, SizedFont& font, uint8_t b0, uint8_t b1, int32_t px, int32_t py,
             RgbColour colour, const shell::Rect& clip) {
  TextWindow& w = state.text.window;
  GlyphRenderer& glyphs = Glyphs(state);
  shell::Rect box{px, py, px + w.glyphWidth + 2, py + w.glyphHeight + 2};
  ComposeIntoDisplay(state, box);
  PixelView display = DisplayPixels(state);
  if (w.stringStyle == 1 || w.stringStyle == 2) {
    const GlyphBitmap& g = glyphs.Plain(font, w.glyphWidth, w.glyphHeight, b0, b1);
    if (w.stringStyle == 2) {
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
    const GlyphBitmap& g = glyphs.Filtered(font, w.glyphWidth, w.glyphHeight, b0, b1, w.bold != 0);
    BlendGlyph(display, &state.text.layer, g, px, py, colour, WindowShadow(w, w.shadow != 0), clip);
  }
  PresentDisplay(state, box);
}

}  // namespace

int32_t DrawString(EngineState& state, std::string_view text, int32_t& x, int32_t& y,
                   int32_t colour) {
  TextState& t = state.text;
  TextWindow& w = t.window;
  bool cell_x = x >= 0, cell_y = y >= 0;
  bool cell_mode = cell_x && cell_y;
  int32_t px = cell_x ? w.originX + x * w.advanceX : -x;
  int32_t py = cell_y ? w.originY + y * w.advanceY : -y;
  bool plain = w.stringStyle == 1 || w.stringStyle == 2;
  FontRequest request;
  request.face = w.faceName;
  request.bold = w.bold != 0;
  request.vertical = w.vertical != 0;
  request.height = plain ? w.glyphHeight : 3 * w.glyphHeight;
  request.width = plain ? w.glyphWidth / 2 : 3 * w.glyphWidth / 2;
  SizedFont* font = Glyphs(state).Select(request);
  shell::Rect clip = WindowRect(w);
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
    bool inside = px >= clip.left && py >= clip.top && px + w.glyphWidth <= clip.right &&
                  py + w.glyphHeight <= clip.bottom;
    if (inside) DrawOne(state, *font, b0, b1, px, py, c, clip);
    if (!cell_mode) {
      if (w.vertical) {
        py += w.advanceY;
      } else {
        px += w.advanceX;
      }
      continue;
    }
    if (drawn < t.lineWidthChars) ++drawn;
    ++x;
    if (w.vertical) {
      py += w.advanceY;
    } else {
      px += w.advanceX;
    }
    int32_t m = KinsokuCount(t, ScanPlainText(text.substr(i)));
    if (x + m >= t.lineWidthChars) {
      x = 0;
      ++y;
      px = w.originX;
      py = w.originY + y * w.advanceY;
    }
  }
  if (cell_mode && x != 0) {
    x = 0;
    ++y;
  }
  return cell_mode ? drawn : 0;
}

}  // namespace tarv
