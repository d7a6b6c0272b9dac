// Blending glyph coverage into pixels: the text colour over the picture,
// the shadow, and the copy kept in the TextLayer.
#pragma once

#include <cstdint>

#include "graphics/mul_table.h"
#include "text/glyph_renderer.h"
#include "text/pixel_view.h"
#include "text/text_window.h"

namespace tarv {

// a * b / 255 through the multiplication table.
inline uint8_t Mul(uint32_t a, uint32_t b) {
  return GetMulTable().at[a][b];
}

// How a glyph's shadow falls: none, one pixel to the right of every glyph
// pixel, or a separate pass at an offset.
struct ShadowRule {
  bool on = false;
  bool offsetSet = false;  // shadedistance given
  int32_t dx = 1, dy = 0;
};

ShadowRule WindowShadow(const TextWindow& window, bool shadow_flag);

// Blends the coverage at (x, y) into the target: each channel becomes
// min(255, d * (255 - a) / 255 + c * a / 255), with the shadow darkening
// d to d * (255 - a) / 255 where it falls. With a layer, the glyph's
// premultiplied colour and coverage are stored there too (shadow excluded).
// Everything is clipped to `clip` (and to the target).
void BlendGlyph(const PixelView& target, TextLayer* layer, const GlyphBitmap& glyph, int32_t x,
                int32_t y, RgbColour colour, const ShadowRule& shadow, shell::Rect clip);

// The ruby variant: shadow on the right-hand neighbour, darkened to a
// quarter wherever the coverage exceeds 64.
void BlendRubyGlyph(const PixelView& target, TextLayer* layer, const GlyphBitmap& glyph, int32_t x,
                    int32_t y, RgbColour colour, bool shadow, shell::Rect clip);

// A plain mask written in one colour where it is set.
void WritePlainGlyph(const PixelView& target, const GlyphBitmap& glyph, int32_t x, int32_t y,
                     RgbColour colour, shell::Rect clip);

// Glyph into a mask picture: each covered pixel becomes 255 - coverage
// (blended as black over white), the shadow likewise.
void BlendGlyphAsMask(const PixelView& target, const GlyphBitmap& glyph, int32_t x, int32_t y,
                      const ShadowRule& shadow, shell::Rect clip);

}  // namespace tarv
