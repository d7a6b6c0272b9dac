#include "text/glyph_access.h"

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
    r.height = 3 * w.glyphWidth;
    r.width = 3 * w.glyphHeight / 2;
  } else {
    r.height = 3 * w.glyphHeight;
    r.width = 3 * w.glyphWidth / 2;
  }
  return r;
}

}  // namespace tarv
