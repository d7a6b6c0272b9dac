// Glyph rasterising: a character drawn white on black the way the engine's
// text drawing expects (the cell's top-left at the pen, the baseline at the
// font's ascent), either at three times the size and reduced by the tent
// filter to 8-bit coverage, or at normal size as a plain two-level mask.
// Results are cached, so a page drawn twice costs no FreeType call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/font_faces.h"

typedef struct FT_SizeRec_* FT_Size;
struct FT_GlyphSlotRec_;

namespace tarv {

// A font as the drawing code asks for it, in the terms of the Windows font
// call the engine's scripts were written against.
struct FontRequest {
  std::string face;       // Shift-JIS face name, without "@"
  int32_t height = 0;     // cell height in pixels (internal leading included)
  int32_t width = 0;      // average (half-width) character width; 0: natural
  bool bold = false;      // weight 700
  bool vertical = false;  // the "@" face turned by -90 degrees: upright vertical alternates
};

// Coverage (0-255), rows from the top.
struct GlyphBitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> alpha;
};

// A selected font: the face at one size, with its glyph cache.
struct SizedFont {
  FontRequest request;
  FontFace* face = nullptr;  // null: draws nothing
  FT_Size size = nullptr;
  int32_t boxWidth = 0, boxHeight = 0;  // the character cell the font fills
  int32_t ascentPixels = 0;             // baseline below the cell top
  int32_t emboldenStrength = 0;         // 26.6 pixels, for weight 700
  // Vertical fonts: half-width characters lie on their side, drawn at the
  // font's horizontal scale and turned a quarter clockwise.
  FT_Size sidewaysSize = nullptr;
  int32_t sidewaysAscent = 0;  // pixels from the cell's right edge to the turned baseline
  std::unordered_map<uint64_t, GlyphBitmap> cache;
};

class GlyphRenderer {
 public:
  GlyphRenderer();
  ~GlyphRenderer();
  GlyphRenderer(const GlyphRenderer&) = delete;
  GlyphRenderer& operator=(const GlyphRenderer&) = delete;

  // Creates (or finds) the font; the drawing code selects one per text line.
  SizedFont* Select(const FontRequest& request);

  // The 3x pipeline: the two bytes of a character written at the scratch's
  // (0, 0), or at (3 * cell_w, 0) for a vertical font, once more one scratch
  // pixel to the right when `double_strike` (the character is rasterised
  // once and its coverage written at both places), into a 3*cell_w x 3*cell_h
  // scratch; then each output pixel is the 1-2-1 tent filter over its 3x3
  // block (weights sum 16, shifted right by 4). The font is made at 3x size
  // by the caller.
  const GlyphBitmap& Filtered(SizedFont& font, int32_t cell_w, int32_t cell_h, uint8_t b0,
                              uint8_t b1, bool double_strike);
  // Normal size: the character as a mask of 0 and 255 over cell_w x cell_h,
  // written at (0, 0) (vertical fonts at (cell_w, 0)).
  const GlyphBitmap& Plain(SizedFont& font, int32_t cell_w, int32_t cell_h, uint8_t b0, uint8_t b1);

  // For measuring: with the cache off every glyph is rasterised again.
  void SetCacheEnabled(bool on) { cache_enabled_ = on; }
  // For measuring and checking: a double strike rasterises the character a
  // second time instead of reusing the first raster (same pixels, slower).
  void SetStrikeByRedraw(bool on) { strike_by_redraw_ = on; }
  size_t CachedGlyphs() const;

 private:
  // `strikes` 2 writes each raster a second time one pixel further right.
  void DrawIntoScratch(SizedFont& font, uint8_t b0, uint8_t b1, int32_t x, int32_t width,
                       int32_t height, bool mono, int strikes = 1);
  // Writes a rendered glyph slot's bitmap with its origin at (x, y), and
  // again at (x + 1, y) when `strikes` is 2.
  void BlitSlot(const FT_GlyphSlotRec_& slot, int32_t x, int32_t y, int32_t width, int32_t height,
                bool mono, int strikes);

  // Keeps the cache's pixels within a bound; past it the cache starts over.
  const GlyphBitmap& Store(SizedFont& font, uint64_t key, GlyphBitmap&& glyph);

  FontFaces faces_;
  size_t cached_bytes_ = 0;
  std::vector<std::unique_ptr<SizedFont>> fonts_;
  std::vector<uint8_t> scratch_;
  GlyphBitmap uncached_;
  bool cache_enabled_ = true;
  bool strike_by_redraw_ = false;
};

// The largest cell the renderer draws; bigger requests draw nothing.
inline constexpr int32_t kMaxGlyphCell = 1024;
// The glyph cache holds at most this many bytes of coverage.
inline constexpr size_t kMaxCachedGlyphBytes = size_t{64} << 20;

}  // namespace tarv
