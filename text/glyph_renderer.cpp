#include "text/glyph_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>

#include "shell/platform/encoding.h"

namespace tarv {
namespace {

// The code points of a character cell: one for a double-byte character, two
// for a pair of single-byte ones.
int CodePoints(uint8_t b0, uint8_t b1, uint32_t out[2]) {
  char bytes[2] = {static_cast<char>(b0), static_cast<char>(b1)};
  std::string utf8 = shell::Cp932ToUtf8(std::string_view(bytes, 2));
  int n = 0;
  for (size_t i = 0; i < utf8.size() && n < 2;) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (int k = 1; k < len && i + k < utf8.size(); ++k) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += len;
    out[n++] = cp;
  }
  return n;
}

uint64_t CacheKey(int32_t cell_w, int32_t cell_h, int mode, uint8_t b0, uint8_t b1) {
  return (static_cast<uint64_t>(cell_w) << 32) | (static_cast<uint64_t>(cell_h) << 20) |
         (static_cast<uint64_t>(mode) << 16) | (static_cast<uint64_t>(b0) << 8) | b1;
}

bool UsableCell(int32_t w, int32_t h) {
  return w > 0 && h > 0 && w <= kMaxGlyphCell && h <= kMaxGlyphCell;
}

}  // namespace

GlyphRenderer::GlyphRenderer() = default;

GlyphRenderer::~GlyphRenderer() {
  for (std::unique_ptr<SizedFont>& f : fonts_) {
    if (f->size) FT_Done_Size(f->size);
    if (f->sidewaysSize) FT_Done_Size(f->sidewaysSize);
  }
}

// From the Windows font call to FreeType, in one place.
//
// GDI reads a positive height as the cell height (ascent plus descent,
// internal leading included) and the width as the average character width,
// which in the Japanese fixed-pitch faces is half the width of a full-width
// character. The faces those titles use fill their cell with the em square,
// so a full-width glyph fills the cell exactly:
//   y pixels per em = height
//   x pixels per em = 2 * width * em / (advance of a full-width character)
//   baseline        = height * ascender / (ascender + descender) below the cell top
// A width of 0 keeps the face's proportions (x = y pixels per em).
// Text output places the cell's top-left corner at the pen.
//
// A vertical ("@") font turned by -90 degrees shows each full-width
// character upright in its vertical alternate form, in a cell `height` wide
// and 2 * width tall whose right edge is the pen; the two scales swap roles.
SizedFont* GlyphRenderer::Select(const FontRequest& request) {
  for (std::unique_ptr<SizedFont>& f : fonts_) {
    const FontRequest& r = f->request;
    if (r.height == request.height && r.width == request.width && r.bold == request.bold &&
        r.vertical == request.vertical && r.face == request.face) {
      return f.get();
    }
  }
  auto font = std::make_unique<SizedFont>();
  font->request = request;
  font->face = faces_.ForName(request.face);
  int32_t height = std::clamp(request.height, 0, 3 * kMaxGlyphCell);
  int32_t width = std::clamp(request.width, 0, 3 * kMaxGlyphCell);
  if (font->face && height > 0 && FT_New_Size(font->face->face, &font->size) == 0) {
    FontFace& face = *font->face;
    // 26.6 pixels per em along the cell's height and along its width.
    int64_t along_height = static_cast<int64_t>(height) * 64;
    int64_t along_width = width == 0 ? along_height
                                     : static_cast<int64_t>(2 * width) * 64 * face.unitsPerEm /
                                           std::max(1, face.fullWidthAdvance);
    int64_t x_ppem = request.vertical ? along_height : along_width;
    int64_t y_ppem = request.vertical ? along_width : along_height;
    FT_Activate_Size(font->size);
    FT_Size_RequestRec size_request{};
    size_request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
    size_request.width = std::max<int64_t>(64, x_ppem);
    size_request.height = std::max<int64_t>(64, y_ppem);
    FT_Request_Size(face.face, &size_request);
    int32_t box_height = static_cast<int32_t>((y_ppem + 32) / 64);
    font->boxWidth = request.vertical ? height : 2 * width;
    font->boxHeight = box_height;
    font->ascentPixels = static_cast<int32_t>(static_cast<int64_t>(box_height) * face.ascender /
                                              (face.ascender + face.descender));
    font->emboldenStrength = request.bold ? static_cast<int32_t>(x_ppem / 32) : 0;
    if (request.vertical && FT_New_Size(face.face, &font->sidewaysSize) == 0) {
      FT_Activate_Size(font->sidewaysSize);
      size_request.width = std::max<int64_t>(64, along_width);
      size_request.height = std::max<int64_t>(64, along_height);
      FT_Request_Size(face.face, &size_request);
      font->sidewaysAscent = static_cast<int32_t>(static_cast<int64_t>(height) * face.ascender /
                                                  (face.ascender + face.descender));
    }
  }
  fonts_.push_back(std::move(font));
  return fonts_.back().get();
}

void GlyphRenderer::BlitSlot(const FT_GlyphSlotRec_& slot, int32_t x, int32_t y, int32_t width,
                             int32_t height, bool mono, int strikes) {
  const FT_Bitmap& bitmap = slot.bitmap;
  const int32_t columns = static_cast<int32_t>(bitmap.width);
  int32_t top = y - slot.bitmap_top;
  for (int32_t row = 0; row < static_cast<int32_t>(bitmap.rows); ++row) {
    int32_t ty = top + row;
    if (ty < 0 || ty >= height) continue;
    const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    uint8_t* dst = scratch_.data() + static_cast<size_t>(ty) * width;
    for (int32_t strike = 0; strike < strikes; ++strike) {
      // The columns that land inside the scratch, brighter pixel kept.
      int32_t left = x + strike + slot.bitmap_left;
      int32_t col0 = std::max(0, -left);
      int32_t col1 = std::min(columns, width - left);
      for (int32_t col = col0; col < col1; ++col) {
        uint8_t value = mono ? ((src[col >> 3] >> (7 - (col & 7))) & 1 ? 255 : 0) : src[col];
        uint8_t& pixel = dst[left + col];
        if (value > pixel) pixel = value;
      }
    }
  }
}

// Writes the character into the scratch (width x height, white on black,
// brighter pixels kept where two writes overlap) with the cell's left edge
// at x (vertical fonts: its right edge).
void GlyphRenderer::DrawIntoScratch(SizedFont& font, uint8_t b0, uint8_t b1, int32_t x,
                                    int32_t width, int32_t height, bool mono, int strikes) {
  if (!font.size) return;
  FT_Face face = font.face->face;
  uint32_t code_points[2];
  int count = CodePoints(b0, b1, code_points);
  // A double-byte character of a vertical font stands upright in its
  // vertical form; single-byte ones lie on their side.
  bool sideways = font.request.vertical && !shell::IsSjisLeadByte(b0) && font.sidewaysSize;
  bool vertical_form = font.request.vertical && !sideways;
  FT_Activate_Size(sideways ? font.sidewaysSize : font.size);
  int32_t pen_x = font.request.vertical ? x - font.boxWidth : x;
  int32_t pen_y = 0;
  FT_Int32 load = FT_LOAD_NO_BITMAP | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  for (int i = 0; i < count; ++i) {
    uint32_t cp = code_points[i];
    uint32_t index = cp == 0xFFFD ? 0 : font.face->GlyphIndex(cp, vertical_form);
    if (index == 0 || FT_Load_Glyph(face, index, load) != 0) continue;
    FT_GlyphSlot slot = face->glyph;
    int32_t advance = static_cast<int32_t>((slot->advance.x + 32) >> 6);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && font.emboldenStrength > 0) {
      FT_Outline_EmboldenXY(&slot->outline, font.emboldenStrength, 0);
    }
    if (sideways && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      // A quarter turn clockwise on the screen: (x, y) -> (y, -x), y up.
      FT_Matrix turn{0, 0x10000, -0x10000, 0};
      FT_Outline_Transform(&slot->outline, &turn);
    }
    if (FT_Render_Glyph(slot, mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0) continue;
    if (sideways) {
      BlitSlot(*slot, x - font.sidewaysAscent, pen_y, width, height, mono, strikes);
      pen_y += advance;
    } else {
      BlitSlot(*slot, pen_x, font.ascentPixels, width, height, mono, strikes);
      pen_x += advance;
    }
  }
}

const GlyphBitmap& GlyphRenderer::Filtered(SizedFont& font, int32_t cell_w, int32_t cell_h,
                                           uint8_t b0, uint8_t b1, bool double_strike) {
  uint64_t key = CacheKey(cell_w, cell_h, double_strike ? 1 : 0, b0, b1);
  if (cache_enabled_) {
    auto it = font.cache.find(key);
    if (it != font.cache.end()) return it->second;
  }
  GlyphBitmap out;
  if (UsableCell(cell_w, cell_h)) {
    int32_t sw = 3 * cell_w, sh = 3 * cell_h;
    scratch_.assign(static_cast<size_t>(sw) * sh, 0);
    int32_t x = font.request.vertical ? sw : 0;
    if (double_strike && strike_by_redraw_) {
      DrawIntoScratch(font, b0, b1, x, sw, sh, false);
      DrawIntoScratch(font, b0, b1, x + 1, sw, sh, false);
    } else {
      DrawIntoScratch(font, b0, b1, x, sw, sh, false, double_strike ? 2 : 1);
    }
    out.width = cell_w;
    out.height = cell_h;
    out.alpha.resize(static_cast<size_t>(cell_w) * cell_h);
    for (int32_t j = 0; j < cell_h; ++j) {
      const uint8_t* r0 = scratch_.data() + static_cast<size_t>(3 * j) * sw;
      const uint8_t* r1 = r0 + sw;
      const uint8_t* r2 = r1 + sw;
      uint8_t* dst = out.alpha.data() + static_cast<size_t>(j) * cell_w;
      for (int32_t i = 0; i < cell_w; ++i) {
        int32_t c = 3 * i;
        uint32_t sum = r0[c] + 2u * r0[c + 1] + r0[c + 2] + 2u * r1[c] + 4u * r1[c + 1] +
                       2u * r1[c + 2] + r2[c] + 2u * r2[c + 1] + r2[c + 2];
        dst[i] = static_cast<uint8_t>(sum >> 4);
      }
    }
  }
  return Store(font, key, std::move(out));
}

const GlyphBitmap& GlyphRenderer::Plain(SizedFont& font, int32_t cell_w, int32_t cell_h, uint8_t b0,
                                        uint8_t b1) {
  uint64_t key = CacheKey(cell_w, cell_h, 2, b0, b1);
  if (cache_enabled_) {
    auto it = font.cache.find(key);
    if (it != font.cache.end()) return it->second;
  }
  GlyphBitmap out;
  if (UsableCell(cell_w, cell_h)) {
    scratch_.assign(static_cast<size_t>(cell_w) * cell_h, 0);
    DrawIntoScratch(font, b0, b1, font.request.vertical ? cell_w : 0, cell_w, cell_h, true);
    out.width = cell_w;
    out.height = cell_h;
    out.alpha = scratch_;
  }
  return Store(font, key, std::move(out));
}

const GlyphBitmap& GlyphRenderer::Store(SizedFont& font, uint64_t key, GlyphBitmap&& glyph) {
  if (!cache_enabled_) {
    uncached_ = std::move(glyph);
    return uncached_;
  }
  if (cached_bytes_ + glyph.alpha.size() > kMaxCachedGlyphBytes) {
    for (std::unique_ptr<SizedFont>& f : fonts_) f->cache.clear();
    cached_bytes_ = 0;
  }
  cached_bytes_ += glyph.alpha.size();
  return font.cache.emplace(key, std::move(glyph)).first->second;
}

size_t GlyphRenderer::CachedGlyphs() const {
  size_t n = 0;
  for (const std::unique_ptr<SizedFont>& f : fonts_) n += f->cache.size();
  return n;
}

}  // namespace tarv
