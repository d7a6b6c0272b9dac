/*
 * Draws Shift-JIS text into pixel buffers. A text sprite becomes one picture holding a colour cell
 * and a mask cell side by side for each colour, drawn by RenderTextToSurface as a single line. A
 * text block goes through LayOutTextBlock, which uses the window's font and cell sizes and handles
 * wrapping, kinsoku and ruby, with BlockRuby moving the line to make room for readings. Both take
 * their glyphs from the state's shared renderer. Masks are black text on white made by the same
 * code as the colours, so the two match in position.
 */
#include "text/text_sprite.h"

#include <algorithm>

#include "graphics/text_sprite.h"
#include "shell/platform/encoding.h"
#include "text/glyph_access.h"
#include "text/glyph_blend.h"
#include "text/line_run.h"
#include "text/text_window_ops.h"

namespace tarv {
namespace {

void Fill(const PixelView& target, const shell::Rect& area, int32_t rgb) {
  shell::Rect r = ClipToView(target, area);
  RgbColour c = ColourFromRgb(rgb);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    // A pixel is three bytes, in the order blue, green, red.
    uint8_t* p = target.Row(y) + 3 * r.left;
    for (int32_t x = r.left; x < r.right; ++x, p += 3) {
      p[0] = static_cast<uint8_t>(c.blue);
      p[1] = static_cast<uint8_t>(c.green);
      p[2] = static_cast<uint8_t>(c.red);
    }
  }
}

// The outline of style 2: black at four offsets around (+1, +1), then the
// colour there.
void WriteOutlined(const PixelView& target, const GlyphBitmap& g, int32_t x, int32_t y,
                   RgbColour colour, const shell::Rect& clip) {
  const RgbColour black{0, 0, 0};
  WritePlainGlyph(target, g, x + 1, y, black, clip);
  WritePlainGlyph(target, g, x, y + 1, black, clip);
  WritePlainGlyph(target, g, x + 2, y + 1, black, clip);
  WritePlainGlyph(target, g, x + 1, y + 2, black, clip);
  // Drawn last so that the colour covers the black beneath it. The five copies reach two pixels
  // past the glyph to the right and below, which BuildTextSpritePicture adds to the cell for this
  // style.
  WritePlainGlyph(target, g, x + 1, y + 1, colour, clip);
}

// A ruby group inside a text block: the base spaced so that the reading
// fits, the reading drawn small above it (beside it in vertical text).
struct BlockRuby {
  explicit BlockRuby(EngineState& s) : state(s) {}
  EngineState& state;
  // Where the group began. Close places the reading from here, because by then the base glyphs
  // have moved the column on.
  int32_t startColumn = 0, startLine = 0, startShift = 0;
  // excess is how many pixels the reading is longer than the base; baseBytes is the length of the
  // base in bytes, two for each character.
  int32_t excess = 0, baseBytes = 0;
  size_t readingStart = 0;

  int32_t Width() const {
    const TextState& t = state.text;
    return t.rubyWidth == -1 ? t.window.glyphWidth / 2 : t.rubyWidth;
  }
  int32_t Height() const {
    const TextState& t = state.text;
    return t.rubyHeight == -1 ? t.window.glyphHeight / 2 : t.rubyHeight;
  }

  // Looks ahead for the first slash and the first closing bracket after it, without moving
  // run.pos. An incomplete group leaves excess and shift alone, so its base is drawn like ordinary
  // text.
  void Open(LineRun& run, int32_t column, int32_t line, int32_t& shift) {
    const TextWindow& w = state.text.window;
    size_t p = run.pos + 1, slash = 0, close = 0;
    while (p < run.length && !close) {
      unsigned char c = run.At(p);
      if (shell::IsSjisLeadByte(c)) {
        p += 2;
        continue;
      }
      if (c == '/' && !slash) slash = p;
      if (c == ')' && slash) close = p;
      ++p;
    }
    run.ruby = RubyPhase::Base;
    startColumn = column;
    startLine = line;
    startShift = shift;
    excess = 0;
    baseBytes = 0;
    if (!close) return;
    baseBytes = static_cast<int32_t>(slash - run.pos - 1);
    int32_t reading_chars = static_cast<int32_t>((close - slash - 1) / 2);
    int32_t base_chars = baseBytes / 2;
    if (w.vertical) {
      excess = std::max(0, reading_chars * Height() - base_chars * w.glyphHeight);
    } else if (base_chars * w.advanceX < reading_chars * Width()) {
      // With glyphs and advance of 24 and readings 12 wide, one base character under three reading
      // characters gives 36 - 24 = 12.
      excess = reading_chars * Width() - base_chars * w.glyphWidth;
    }
    // Half the excess goes before the base, which centres it under the reading; Close adds the
    // other half. For an excess of 12 the base moves by 6.
    shift += excess / 2;
  }

  void Close(LineRun& run, const PixelView& target, const shell::Rect& area, RgbColour colour,
             int32_t& column, int32_t& shift, int32_t ruby_x, int32_t ruby_y) {
    const TextState& t = state.text;
    const TextWindow& w = t.window;
    // run.pos is at the closing bracket here. At most 99 bytes are taken, so no more than 49
    // characters are drawn.
    std::string reading =
        run.text.substr(readingStart, std::min<size_t>(run.pos - readingStart, 99));
    int32_t chars = static_cast<int32_t>(reading.size() / 2);
    int32_t rw = Width(), rh = Height();
    // An empty reading or a zero size skips the drawing only; the column and shift below are still
    // brought up to date.
    if (chars > 0 && rw > 0 && rh > 0) {
      int32_t base_length = excess + baseBytes * w.advanceX / 2;
      FontRequest request;
      request.face = t.rubyFace.empty() ? w.faceName : t.rubyFace;
      // The font is asked for at three times the cell size, while Filtered is given the real cell.
      // Width and height change places for vertical text.
      request.height = 3 * (w.vertical ? rw : rh);
      request.width = 3 * (w.vertical ? rh : rw) / 2;
      request.bold = true;
      request.vertical = w.vertical != 0;
      GlyphRenderer& glyphs = Glyphs(state);
      SizedFont* font = glyphs.Select(request);
      // Spreads the reading over the length of the group. Two characters 12 wide over a 48 pixel
      // base give a step of 96 / 5 = 19 and a centre offset of 3, so they start at 3 and 22. In
      // vertical text the step is never smaller than the reading height.
      int32_t step = w.vertical ? std::max(rh, base_length / chars / 2)
                                : 2 * base_length / (static_cast<int32_t>(reading.size()) + 1);
      int32_t centre =
          w.vertical ? (step > rh ? (step - rh) / 2 : 0) : (step > rw ? (step - rw) / 2 : 0);
      // startShift is the shift from before Open added its half, so the reading starts at the edge
      // of the widened group and not at the moved base.
      int32_t x0 = w.vertical ? area.left + (t.lineWidthChars - startLine - 1) * w.advanceX +
                                    ruby_x + w.glyphWidth
                              : area.left + startColumn * w.advanceX + startShift;
      int32_t y0 = w.vertical ? area.top + startColumn * w.advanceY + startShift
                              : area.top + startLine * w.advanceY + ruby_y - rh;
      for (int32_t k = 0; k < chars; ++k) {
        const GlyphBitmap& g = glyphs.Filtered(*font, rw, rh, static_cast<uint8_t>(reading[2 * k]),
                                               static_cast<uint8_t>(reading[2 * k + 1]), false);
        int32_t gx = w.vertical ? x0 : x0 + k * step + centre;
        int32_t gy = w.vertical ? y0 + k * step + centre : y0;
        BlendRubyGlyph(target, nullptr, g, gx, gy, colour, w.shadow != 0, area);
      }
    }
    int32_t advance = w.vertical ? w.advanceY : w.advanceX;
    // Whole advances of the excess become columns, so that the wrap test counts them, and the
    // remainder stays in shift. With an advance of 24 and an excess of 30, Open added 15; here
    // column grows by 1 and shift by 30 - 15 - 24 = -9, leaving 6, and 24 + 6 makes up the 30.
    if (advance > 0) column += excess / advance;
    shift += excess - excess / 2 - (advance > 0 ? excess / advance * advance : 0);
  }
};

}  // namespace

void RenderTextToSurface(EngineState& state, const PixelView& target, const shell::Rect& area,
                         std::string_view text, int32_t colour, const SpriteTextStyle& style) {
  if (NoPixels(target)) return;
  const TextWindow& w = state.text.window;
  // A colour of -1 asks for the mask: the area is filled with white and the text drawn in black.
  // For other colours the background is left as it is.
  bool mask = colour == -1;
  if (mask) Fill(target, area, 0xFFFFFF);
  RgbColour c = mask ? RgbColour{0, 0, 0} : ColourFromRgb(colour);
  GlyphRenderer& glyphs = Glyphs(state);
  bool plain = style.style == 1 || style.style == 2;
  FontRequest request;
  request.face = style.face;
  request.bold = style.bold != 0;
  // Styles 1 and 2 use the font at its final size; the others ask for three times that size for
  // Filtered.
  request.height = plain ? style.glyphHeight : 3 * style.glyphHeight;
  request.width = plain ? style.glyphWidth / 2 : 3 * style.glyphWidth / 2;
  SizedFont* font = glyphs.Select(request);
  ShadowRule shadow = WindowShadow(w, style.shadow != 0);
  int32_t x = area.left;
  for (size_t i = 0; i + 1 <= text.size();) {
    unsigned char b0 = static_cast<unsigned char>(text[i]);
    if (b0 == 0) break;
    if (b0 == ' ' || b0 == '\t') {
      // Blanks are dropped without moving x, so they leave no gap.
      ++i;
      continue;
    }
    unsigned char b1 = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (b1 == 0) break;
    i += 2;
    // A glyph that would cross the right edge ends the text instead of being cut. In an area 50
    // wide with glyphs and advance of 24, two fit (0 to 48) and the third would need 72.
    if (x + style.glyphWidth > area.right) break;
    if (plain) {
      const GlyphBitmap& g = glyphs.Plain(*font, style.glyphWidth, style.glyphHeight, b0, b1);
      if (style.style == 2) {
        WriteOutlined(target, g, x, area.top, c, area);
      } else {
        WritePlainGlyph(target, g, x, area.top, c, area);
      }
    } else {
      const GlyphBitmap& g =
          glyphs.Filtered(*font, style.glyphWidth, style.glyphHeight, b0, b1, style.bold != 0);
      BlendGlyph(target, nullptr, g, x, area.top, c, shadow, area);
    }
    x += style.advance;
  }
}

bool BuildTextSpritePicture(EngineState& state, Surface& picture,
                            const std::vector<int32_t>& colours, std::string_view text,
                            bool explicit_size, int32_t glyph_width, int32_t glyph_height,
                            int32_t advance, int32_t render_type) {
  const TextWindow& w = state.text.window;
  const SpriteFont& sf = w.spriteFont;
  // A width of -1 marks the sprite font as not set. Once set, its face, bold and shadow apply even
  // when the caller gives explicit sizes.
  bool sprite_font = sf.glyphWidth != -1;
  SpriteTextStyle style;
  style.face = sprite_font ? sf.face : w.faceName;
  style.bold = sprite_font ? sf.bold : w.bold;
  style.shadow = sprite_font ? sf.shadow : w.shadow;
  if (explicit_size) {
    style.glyphWidth = glyph_width;
    style.glyphHeight = glyph_height;
    style.advance = advance;
  } else if (sprite_font) {
    style.glyphWidth = sf.glyphWidth;
    style.glyphHeight = sf.glyphHeight;
    style.advance = sf.advanceX;
  } else {
    style.glyphWidth = w.glyphWidth;
    style.glyphHeight = w.glyphHeight;
    style.advance = w.advanceX;
  }
  style.style = render_type == -1 ? w.stringStyle : render_type;
  if (style.glyphWidth <= 0 || style.glyphHeight <= 0 || style.glyphWidth > kMaxGlyphCell ||
      style.glyphHeight > kMaxGlyphCell || colours.empty()) {
    return false;
  }
  // Two bytes count as one character. A glyph wider than its advance needs extra room at the end,
  // or RenderTextToSurface would drop the last one: 6 bytes at advance 24 give 72, and a 28 wide
  // glyph makes it 76, just enough for the one starting at 48.
  int64_t cell_w = static_cast<int64_t>(text.size()) * style.advance / 2;
  if (style.glyphWidth > style.advance) cell_w += style.glyphWidth - style.advance;
  int64_t cell_h = style.glyphHeight;
  if (style.shadow) {
    cell_w += w.shadowDistanceSet ? w.shadowDX : 1;
    if (w.shadowDistanceSet) cell_h += w.shadowDY;
  }
  if (style.style == 2) {
    cell_w += 2;
    cell_h += 2;
  }
  // Two cells for each colour, so three colours with cells 76 wide need 456 pixels. The size is
  // checked in 64 bits before it is narrowed.
  int64_t width = cell_w * 2 * static_cast<int64_t>(colours.size());
  if (cell_w <= 0 || cell_h <= 0 || width > kMaxSurfaceDimension) return false;
  if (CreateSurface(picture, static_cast<int32_t>(width), static_cast<int32_t>(cell_h)) !=
      SurfaceResult::Ok) {
    return false;
  }
  PixelView view = ViewOf(picture);
  int32_t cw = static_cast<int32_t>(cell_w), ch = static_cast<int32_t>(cell_h);
  for (size_t k = 0; k < colours.size(); ++k) {
    // With cells 76 wide, the second colour starts at 152 and its mask at 228.
    int32_t left = static_cast<int32_t>(k) * 2 * cw;
    RenderTextToSurface(state, view, shell::Rect{left, 0, left + cw, ch}, text, colours[k], style);
    RenderTextToSurface(state, view, shell::Rect{left + cw, 0, left + 2 * cw, ch}, text, -1, style);
  }
  return true;
}

void TextSpriteRenderer(EngineState& state, Surface& picture, const TextSpriteRequest& request) {
  // Built in a local surface first, so a failed build leaves the caller's picture unchanged.
  Surface made;
  if (BuildTextSpritePicture(state, made, request.colours, request.text, request.explicitSize,
                             request.glyphWidth, request.glyphHeight, request.advance,
                             request.renderType)) {
    picture = std::move(made);
  }
}

void RenderTextBlock(EngineState& state, const PixelView& target, const shell::Rect& area,
                     std::string_view text, int32_t colour, bool mask_only) {
  LayOutTextBlock(state, target, area, text, colour, mask_only, TextBlockOptions{});
}

void LayOutTextBlock(EngineState& state, const PixelView& target, const shell::Rect& area,
                     std::string_view text, int32_t colour, bool mask_only,
                     const TextBlockOptions& options) {
  if (NoPixels(target)) return;
  const TextState& t = state.text;
  const TextWindow& w = t.window;
  // The colour picture is filled with the text colour itself, so the shape of the glyphs has to
  // come from the matching mask call.
  if (options.fill) Fill(target, area, mask_only ? 0xFFFFFF : colour);
  RgbColour c = mask_only ? RgbColour{0, 0, 0} : ColourFromRgb(colour);
  ShadowRule shadow;
  shadow.on = w.shadow != 0;
  if (w.shadowDistanceSet) {
    shadow.offsetSet = true;
    shadow.dx = w.shadowDX;
    shadow.dy = w.shadowDY;
  }
  GlyphRenderer& glyphs = Glyphs(state);
  bool vertical = w.vertical != 0;
  SizedFont* font = glyphs.Select(WindowFontRequest(w, vertical));
  LineRun run(state);
  run.text.assign(text.data(), text.size());
  // Taken before the padding, so the loop stops at the real end while reads a little ahead of it
  // find zero bytes.
  run.length = run.text.size();
  run.text.append(8, '\0');
  int32_t column = 0, line = 0;
  // The pixel extent in the direction in which lines follow each other: leftwards for vertical
  // text, downwards for horizontal.
  int32_t limit = vertical ? t.lineWidthChars * w.advanceX : t.pageLines * w.advanceY;
  int32_t shift = 0;  // pixels a ruby group moved the rest of the line by
  BlockRuby ruby(state);
  // With ruby in force the glyphs sit low in their lines, leaving the space
  // between lines to the readings, as in the text window.
  int32_t ruby_x = 0, ruby_y = 0;
  if ((t.rubyOn || t.rubyOn2) && text.find('(') != std::string_view::npos) {
    if (vertical) {
      // Negative when the advance is larger than the glyph: 24 - 30 = -6 moves the glyphs left and
      // frees 6 pixels on their right for the readings.
      ruby_x = w.glyphWidth - w.advanceX;
    } else {
      ruby_y = w.advanceY - w.glyphHeight + (t.rubyOn2 ? ruby.Height() : 0);
    }
  }
  auto next_line = [&]() {
    ++line;
    column = 0;
    shift = 0;
    return (vertical ? line * w.advanceX : line * w.advanceY) < limit;
  };
  bool just_wrapped = false;
  while (run.pos < run.length) {
    unsigned char b0 = run.At(run.pos);
    if (b0 == '\n' || b0 == '\\') {
      ++run.pos;
      // A line end right after a wrap would leave an empty line.
      if (options.lineEndAfterWrapJoins && just_wrapped) {
        // Only the first line end after a wrap is absorbed; a second one gives an empty line.
        just_wrapped = false;
        continue;
      }
      if (!next_line()) return;
      continue;
    }
    if (b0 == '(' && run.ruby == RubyPhase::Outside) {
      ruby.Open(run, column, line, shift);
      ++run.pos;
      continue;
    }
    if (b0 == '/' && run.ruby == RubyPhase::Base) {
      run.ruby = RubyPhase::Reading;
      ++run.pos;
      ruby.readingStart = run.pos;
      continue;
    }
    if (b0 == ')' && run.ruby == RubyPhase::Reading) {
      ruby.Close(run, target, area, c, column, shift, ruby_x, ruby_y);
      run.ruby = RubyPhase::Outside;
      ++run.pos;
      continue;
    }
    if (b0 == ' ' || b0 == '\t' || b0 == '\r') {
      ++run.pos;
      continue;
    }
    unsigned char b1 = run.At(run.pos + 1);
    if (b1 == 0) break;
    run.pos += 2;
    // Reading characters are only stepped over here; Close draws them together once their number
    // is known.
    if (run.ruby == RubyPhase::Reading) continue;
    int32_t x = vertical ? area.left + (t.lineWidthChars - line - 1) * w.advanceX + ruby_x
                         : area.left + column * w.advanceX + shift;
    int32_t y =
        vertical ? area.top + column * w.advanceY + shift : area.top + line * w.advanceY + ruby_y;
    const GlyphBitmap& g = glyphs.Filtered(*font, w.glyphWidth, w.glyphHeight, b0, b1, w.bold != 0);
    BlendGlyph(target, nullptr, g, x, y, c, shadow, area);
    if (options.glyphShown) options.glyphShown(GlyphBox(w, x, y));
    ++column;
    just_wrapped = false;
    // The column already counts the glyph just drawn, and m makes the line break early. With 20
    // cells and 19 glyphs drawn, m = 0 leaves room for one more, while m = 1 reaches 20 and wraps
    // now.
    int32_t m = KinsokuCount(t, ScanAhead(run, run.pos));
    int32_t cells = vertical ? t.pageLines : t.lineWidthChars;
    if (column + m >= cells) {
      just_wrapped = true;
      if (!next_line()) return;
    }
  }
}

}  // namespace tarv
