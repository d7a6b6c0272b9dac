/*
 * Creates the shared glyph renderer on first use and sizes the text window's font, computing in 64
 * bits before clamping.
 */
#include "text/glyph_access.h"

#include "engine/wrapping_math.h"

namespace tarv {

GlyphRenderer& Glyphs(EngineState& state) {
  if (!state.text.glyphs) state.text.glyphs = std::make_shared<GlyphRenderer>();
  return *state.text.glyphs;
}

FontRequest WindowFontRequest(const TextWindow& w, bool vertical) {
  FontRequest r;
  r.face = w.faceName;
  r.bold = w.bold != 0;
  r.vertical = vertical;
  if (vertical) {
    // Height comes from the glyph's width here: a 24 by 30 glyph asks for 72 and 45.
    r.height = ClampToInt32(3 * int64_t{w.glyphWidth});
    r.width = ClampToInt32(3 * int64_t{w.glyphHeight} / 2);
  } else {
    r.height = ClampToInt32(3 * int64_t{w.glyphHeight});
    r.width = ClampToInt32(3 * int64_t{w.glyphWidth} / 2);
  }
  return r;
}

}  // namespace tarv
