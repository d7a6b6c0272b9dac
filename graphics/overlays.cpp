/*
 * Turns the bar and number slots into pixels and into the rectangles that need redrawing. The
 * marking functions pass a slot's area to MarkDirty; DrawBarsAndNumbers later walks the slots and
 * paints those in use, clipped to the region it is given. Marking and drawing both measure a
 * number by the text from NumberText, so a change to its format moves both together. Right and
 * bottom edges are summed in 64 bits, since slot values near the int32_t limits would overflow.
 */
#include "graphics/overlays.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/wrapping_math.h"
#include "graphics/dirty_rect.h"
#include "graphics/mul_table.h"
#include "graphics/scene_seams.h"
#include "shell/platform/encoding.h"
#include "text/glyph_access.h"

namespace tarv {
namespace {

// Limits instead of wrapping: x 2147483600 plus width 100 gives 2147483647, not a negative edge.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Areas that do not meet give a left edge beyond the right one or a top below the bottom, so
// callers test Empty() before they draw.
shell::Rect Intersect(const shell::Rect& a, int64_t left, int64_t top, int64_t right,
                      int64_t bottom) {
  return {Saturate(std::max<int64_t>(a.left, left)), Saturate(std::max<int64_t>(a.top, top)),
          Saturate(std::min<int64_t>(a.right, right)),
          Saturate(std::min<int64_t>(a.bottom, bottom))};
}

// Clipping is against the region alone, so the region must already lie inside the scene.
void DrawBar(Surface& scene, const BarSlot& bar, const shell::Rect& region) {
  const int64_t shown = BarShownWidth(bar);
  if (shown <= 0) return;
  const shell::Rect r =
      Intersect(region, bar.x, bar.y, int64_t{bar.x} + shown, int64_t{bar.y} + bar.height);
  if (r.Empty()) return;
  // Pixels lie in memory as blue, green, red: 0xFF8000 is written as 00, 80, FF.
  const uint8_t b = bar.colour & 0xFF, g = (bar.colour >> 8) & 0xFF,
                red = (bar.colour >> 16) & 0xFF;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint8_t* p = scene.Row(y) + 3 * static_cast<size_t>(r.left);
    for (int32_t x = r.left; x < r.right; ++x, p += 3) {
      p[0] = b, p[1] = g, p[2] = red;
    }
  }
}

// Two characters at a time through the glyph renderer's 3x pipeline (the
// 1-2-1 tent filter over each 3x3 block), each pixel then mixed as
// min(255, T(d, 255 - c) + T(colour, c)).
void DrawNumber(EngineState& state, Surface& scene, const NumberSlot& number,
                const shell::Rect& region) {
  const int32_t cw = number.charWidth, ch = number.charHeight;
  if (cw <= 0 || ch <= 0) return;
  std::string text = NumberText(number.value);
  const shell::Rect area =
      Intersect(region, number.x, number.y, number.x + static_cast<int64_t>(text.size()) * cw,
                int64_t{number.y} + ch);
  if (area.Empty()) return;
  // Padded only after the area is measured: "  7" becomes four characters to fill two pairs, but
  // the area stays three cells wide and clips the added blank.
  if (text.size() % 2) text.push_back(' ');
  GlyphRenderer& glyphs = Glyphs(state);
  FontRequest request;
  request.face = shell::Sjis("ＭＳ ゴシック");
  request.height = ClampToInt32(3 * int64_t{ch});
  request.width = ClampToInt32(3 * int64_t{cw});
  SizedFont* font = glyphs.Select(request);
  if (font == nullptr) return;
  const uint8_t colour[3] = {static_cast<uint8_t>(number.colour & 0xFF),
                             static_cast<uint8_t>((number.colour >> 8) & 0xFF),
                             static_cast<uint8_t>((number.colour >> 16) & 0xFF)};
  for (size_t i = 0; i < text.size(); i += 2) {
    const GlyphBitmap& g =
        glyphs.Filtered(*font, ClampToInt32(2 * int64_t{cw}), ch, static_cast<uint8_t>(text[i]),
                        static_cast<uint8_t>(text[i + 1]), false);
    // One bitmap holds two cells, so with a character width of 12 the pairs start at x, x + 24, x
    // + 48.
    const int64_t left = number.x + static_cast<int64_t>(i) * cw;
    for (int32_t gy = 0; gy < g.height; ++gy) {
      const int64_t y = int64_t{number.y} + gy;
      // Tested before Row is called, because a glyph may reach above or below the region.
      if (y < area.top || y >= area.bottom) continue;
      uint8_t* row = scene.Row(static_cast<int32_t>(y));
      for (int32_t gx = 0; gx < g.width; ++gx) {
        const int64_t x = left + gx;
        if (x < area.left || x >= area.right) continue;
        const uint8_t c = g.alpha[static_cast<size_t>(gy) * g.width + gx];
        uint8_t* p = row + 3 * x;
        for (int k = 0; k < 3; ++k) {
          // The cap comes before the narrowing to a byte, so a sum above 255 cannot wrap to a dark
          // value.
          p[k] = static_cast<uint8_t>(
              std::min<uint32_t>(255, MulDiv255(p[k], 255 - c) + MulDiv255(colour[k], c)));
        }
      }
    }
  }
}

}  // namespace

// 7 gives "  7", -5 gives " -5" and 1234 gives "1234". The longest value, -2147483648, takes 11
// characters and fits the buffer.
std::string NumberText(int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%3d", value);
  return text;
}

// Width 200, value 30 and maximum 100 show 60 pixels. The division drops fractions, so width 50
// with value 1 of 100 shows nothing.
int64_t BarShownWidth(const BarSlot& bar) {
  if (bar.maximum <= 0) return 0;
  return int64_t{bar.width} * bar.value / bar.maximum;
}

void MarkBarDirty(EngineState& state, const BarSlot& bar) {
  MarkDirty(state, bar.x, bar.y, Saturate(int64_t{bar.x} + bar.width),
            Saturate(int64_t{bar.y} + bar.height));
}

// The width depends on the value, so a caller that changes a slot marks it before and after. Going
// from 1000 to 5 shrinks four cells to three, and only the earlier mark covers the fourth.
void MarkNumberDirty(EngineState& state, const NumberSlot& number) {
  const int64_t characters = static_cast<int64_t>(NumberText(number.value).size());
  MarkDirty(state, number.x, number.y, Saturate(number.x + characters * number.charWidth),
            Saturate(int64_t{number.y} + number.charHeight));
}

void DrawBarsAndNumbers(EngineState& state, Surface& scene, const shell::Rect& region) {
  if (scene.bitsPerPixel != 24 || scene.Empty()) return;
  const OverlayState& overlays = state.graphics.overlays;
  // Bars come first so that numbers lie over them; within each kind a higher slot covers a lower
  // one.
  for (const BarSlot& bar : overlays.bars) {
    if (bar.x != -1) DrawBar(scene, bar, region);
  }
  for (const NumberSlot& number : overlays.numbers) {
    if (number.x != -1) DrawNumber(state, scene, number, region);
  }
}

}  // namespace tarv
