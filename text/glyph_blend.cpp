/*
 * Puts 8-bit glyph coverage onto pixels of three bytes in blue, green, red order, inside a clip
 * rectangle. BlendGlyph and BlendRubyGlyph mix the colour with the target by coverage, each with
 * its own kind of shadow, while WritePlainGlyph overwrites covered pixels. The two blending
 * functions can also record the text in a TextLayer, as colour already multiplied by coverage plus
 * the coverage itself, the form needed to lay it over another background.
 */
#include "text/glyph_blend.h"

#include <algorithm>

namespace tarv {
namespace {

inline void Darken(uint8_t* p, uint8_t alpha) {
  uint8_t keep = static_cast<uint8_t>(255 - alpha);
  p[0] = Mul(p[0], keep);
  p[1] = Mul(p[1], keep);
  p[2] = Mul(p[2], keep);
}

// The colour must come in already multiplied by alpha, as BlendRubyGlyph does it; only the target
// is scaled here. With alpha 55 the target keeps 200 parts of 255.
inline void Over(uint8_t* p, uint8_t alpha, uint8_t b, uint8_t g, uint8_t r) {
  uint8_t keep = static_cast<uint8_t>(255 - alpha);
  p[0] = static_cast<uint8_t>(std::min(255, Mul(p[0], keep) + b));
  p[1] = static_cast<uint8_t>(std::min(255, Mul(p[1], keep) + g));
  p[2] = static_cast<uint8_t>(std::min(255, Mul(p[2], keep) + r));
}

shell::Rect Clip(const PixelView& target, const shell::Rect& clip) {
  return ClipToView(target, clip);
}

}  // namespace

ShadowRule WindowShadow(const TextWindow& window, bool shadow_flag) {
  ShadowRule rule;
  rule.on = shadow_flag;
  // offsetSet decides which shadow BlendGlyph draws: a displaced copy of the glyph, or a darkened
  // pixel to the right of each covered one.
  if (window.shadowDistanceSet) {
    rule.offsetSet = true;
    rule.dx = window.shadowDX;
    rule.dy = window.shadowDY;
  }
  return rule;
}

void BlendGlyph(const PixelView& target, TextLayer* layer, const GlyphBitmap& glyph, int32_t x,
                int32_t y, RgbColour colour, const ShadowRule& shadow, shell::Rect clip) {
  if (NoPixels(target) || glyph.alpha.empty()) return;
  shell::Rect c = Clip(target, clip);
  if (c.Empty()) return;
  const auto& mul = GetMulTable().at;
  // The displaced shadow gets a full pass of its own before the glyph, so it can't darken strokes
  // that are already drawn.
  if (shadow.on && shadow.offsetSet) {
    for (int32_t j = 0; j < glyph.height; ++j) {
      int64_t ty = int64_t{y} + j + shadow.dy;
      if (ty < c.top || ty >= c.bottom) continue;
      const uint8_t* a = glyph.alpha.data() + static_cast<size_t>(j) * glyph.width;
      uint8_t* row = target.Row(static_cast<int32_t>(ty));
      const int64_t shift = int64_t{x} + shadow.dx;
      // Turns the clip into a range of glyph columns: with shift 95 and a clip from 100 to 110,
      // columns 5 to 14 are drawn. Clamping in 64 bits makes a shadow far outside an empty range.
      int32_t i0 = static_cast<int32_t>(std::clamp<int64_t>(c.left - shift, 0, glyph.width));
      int32_t i1 = static_cast<int32_t>(std::clamp<int64_t>(c.right - shift, 0, glyph.width));
      for (int32_t i = i0; i < i1; ++i) {
        if (!a[i]) continue;
        const auto& keep = mul[255 - a[i]];
        uint8_t* p = row + 3 * (shift + i);
        p[0] = keep[p[0]];
        p[1] = keep[p[1]];
        p[2] = keep[p[2]];
      }
    }
  }
  const bool neighbour_shadow = shadow.on && !shadow.offsetSet;
  // The table row of each channel is fixed for the whole glyph, so the inner loop needs only a
  // lookup by alpha.
  const auto& mr = mul[static_cast<uint8_t>(colour.red)];
  const auto& mg = mul[static_cast<uint8_t>(colour.green)];
  const auto& mb = mul[static_cast<uint8_t>(colour.blue)];
  const bool to_layer = layer && !layer->colourPlane.pixels.empty();
  for (int32_t j = 0; j < glyph.height; ++j) {
    int32_t ty = y + j;
    if (ty < c.top || ty >= c.bottom) continue;
    const uint8_t* a = glyph.alpha.data() + static_cast<size_t>(j) * glyph.width;
    uint8_t* row = target.Row(ty);
    int32_t i0 = std::max(0, c.left - x);
    int32_t i1 = std::min(glyph.width, c.right - x);
    uint8_t* layer_row = nullptr;
    uint8_t* layer_alpha = nullptr;
    if (to_layer && ty < layer->height) {
      layer_row = layer->colourPlane.Row(ty);
      layer_alpha = layer->coverage.data() + static_cast<size_t>(ty) * layer->width;
      // One loop fills both display and layer, so on rows the layer has, the range must also end
      // at the layer's width.
      i1 = std::min(i1, layer->width - x);
    }
    for (int32_t i = i0; i < i1; ++i) {
      uint8_t alpha = a[i];
      if (!alpha) continue;
      int32_t tx = x + i;
      const auto& keep = mul[255 - alpha];
      uint8_t b = mb[alpha], g = mg[alpha], r = mr[alpha];
      uint8_t* p = row + 3 * tx;
      p[0] = static_cast<uint8_t>(std::min(255, keep[p[0]] + b));
      p[1] = static_cast<uint8_t>(std::min(255, keep[p[1]] + g));
      p[2] = static_cast<uint8_t>(std::min(255, keep[p[2]] + r));
      // Columns must run from left to right: the neighbour is darkened first and gets its own
      // colour in the next step. The other way round, the shadow would fall on finished strokes.
      if (neighbour_shadow && tx + 1 < c.right) {
        p[3] = keep[p[3]];
        p[4] = keep[p[4]];
        p[5] = keep[p[5]];
      }
      if (layer_row) {
        // The layer's pixel is replaced, not mixed, so a later glyph wins where two overlap. The
        // shadow is not recorded.
        layer_row[3 * tx] = b;
        layer_row[3 * tx + 1] = g;
        layer_row[3 * tx + 2] = r;
        layer_alpha[tx] = alpha;
      }
    }
  }
}

void BlendRubyGlyph(const PixelView& target, TextLayer* layer, const GlyphBitmap& glyph, int32_t x,
                    int32_t y, RgbColour colour, bool shadow, shell::Rect clip) {
  if (NoPixels(target) || glyph.alpha.empty()) return;
  shell::Rect c = Clip(target, clip);
  const uint8_t cr = static_cast<uint8_t>(colour.red), cg = static_cast<uint8_t>(colour.green),
                cb = static_cast<uint8_t>(colour.blue);
  for (int32_t j = 0; j < glyph.height; ++j) {
    int32_t ty = y + j;
    if (ty < c.top || ty >= c.bottom) continue;
    const uint8_t* a = glyph.alpha.data() + static_cast<size_t>(j) * glyph.width;
    uint8_t* row = target.Row(ty);
    for (int32_t i = 0; i < glyph.width; ++i) {
      int32_t tx = x + i;
      uint8_t alpha = a[i];
      if (!alpha || tx < c.left || tx >= c.right) continue;
      uint8_t b = Mul(cb, alpha), g = Mul(cg, alpha), r = Mul(cr, alpha);
      Over(row + 3 * tx, alpha, b, g, r);
      // The ruby shadow ignores the exact coverage: above 64 the right neighbour drops to a
      // quarter, 200 to 50, and fainter edge pixels cast none.
      if (shadow && alpha > 64 && tx + 1 < c.right) {
        uint8_t* n = row + 3 * (tx + 1);
        n[0] = static_cast<uint8_t>(n[0] / 4);
        n[1] = static_cast<uint8_t>(n[1] / 4);
        n[2] = static_cast<uint8_t>(n[2] / 4);
      }
      // Pixels beyond the layer's size are still drawn on the target, just not recorded.
      if (layer && ty < layer->height && tx < layer->width && !layer->colourPlane.pixels.empty()) {
        uint8_t* lp = layer->colourPlane.Row(ty) + 3 * tx;
        lp[0] = b;
        lp[1] = g;
        lp[2] = r;
        layer->coverage[static_cast<size_t>(ty) * layer->width + tx] = alpha;
      }
    }
  }
}

void WritePlainGlyph(const PixelView& target, const GlyphBitmap& glyph, int32_t x, int32_t y,
                     RgbColour colour, shell::Rect clip) {
  if (NoPixels(target) || glyph.alpha.empty()) return;
  shell::Rect c = Clip(target, clip);
  for (int32_t j = 0; j < glyph.height; ++j) {
    int32_t ty = y + j;
    if (ty < c.top || ty >= c.bottom) continue;
    const uint8_t* a = glyph.alpha.data() + static_cast<size_t>(j) * glyph.width;
    uint8_t* row = target.Row(ty);
    for (int32_t i = 0; i < glyph.width; ++i) {
      int32_t tx = x + i;
      // Even the faintest coverage writes the full colour, so edges are hard and a later copy
      // fully hides an earlier one.
      if (!a[i] || tx < c.left || tx >= c.right) continue;
      row[3 * tx] = static_cast<uint8_t>(colour.blue);
      row[3 * tx + 1] = static_cast<uint8_t>(colour.green);
      row[3 * tx + 2] = static_cast<uint8_t>(colour.red);
    }
  }
}

// Black adds no colour, so pixels are only scaled down by coverage: on a white target, coverage
// 100 leaves about 155. The null layer keeps the mask out of the recorded text.
void BlendGlyphAsMask(const PixelView& target, const GlyphBitmap& glyph, int32_t x, int32_t y,
                      const ShadowRule& shadow, shell::Rect clip) {
  BlendGlyph(target, nullptr, glyph, x, y, RgbColour{0, 0, 0}, shadow, clip);
}

}  // namespace tarv
