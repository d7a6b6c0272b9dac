// The glyph rasteriser: face lookup, the 3x pipeline against its cache,
// sizes it refuses, plain masks.
#include <gtest/gtest.h>

#include "shell/platform/encoding.h"
#include "tests/text/text_fixture.h"
#include "text/font_faces.h"
#include "text/glyph_renderer.h"

namespace tarv::testing {
namespace {

// Builds the request for a glyph that fills a cell of the given size: three times the cell high
// and half that wide, so cell 26 asks for height 78 and width 39.
FontRequest Request(int32_t cell, bool bold = false, bool vertical = false) {
  FontRequest r;
  r.face = kTestFontFile;
  r.height = 3 * cell;
  r.width = 3 * cell / 2;
  r.bold = bold;
  r.vertical = vertical;
  return r;
}

uint8_t B0(const std::string& s) {
  return static_cast<uint8_t>(s[0]);
}
// For a one-byte string this reads the terminating zero, which std::string allows. "漢" is 0x8A
// 0xBF in Shift-JIS, while "jW" simply gives its two ASCII letters.
uint8_t B1(const std::string& s) {
  return static_cast<uint8_t>(s[1]);
}

// Total ink of a mask. An empty mask and an all-zero one both give 0, so tests that must tell them
// apart look at alpha itself.
uint64_t Sum(const GlyphBitmap& g) {
  uint64_t sum = 0;
  for (uint8_t a : g.alpha) sum += a;
  return sum;
}

TEST(GlyphRenderer, CachedGlyphEqualsAFreshOne) {
  GlyphRenderer cached, fresh;
  fresh.SetCacheEnabled(false);
  std::string kan = shell::Sjis("漢");
  SizedFont* a = cached.Select(Request(26, true));
  SizedFont* b = fresh.Select(Request(26, true));
  // Taken as a copy, so the later comparisons do not depend on what the renderer keeps behind the
  // reference it returns.
  GlyphBitmap first = cached.Filtered(*a, 26, 26, B0(kan), B1(kan), true);
  EXPECT_EQ(cached.CachedGlyphs(), 1u);
  const GlyphBitmap& again = cached.Filtered(*a, 26, 26, B0(kan), B1(kan), true);
  // Still one entry after the same request: the second call added no glyph of its own.
  EXPECT_EQ(cached.CachedGlyphs(), 1u);
  EXPECT_EQ(again.alpha, first.alpha);
  EXPECT_EQ(fresh.Filtered(*b, 26, 26, B0(kan), B1(kan), true).alpha, first.alpha);
  EXPECT_EQ(fresh.CachedGlyphs(), 0u);
  EXPECT_EQ(first.width, 26);
  EXPECT_EQ(first.height, 26);
}

TEST(GlyphRenderer, BoldAndDoubleStrikeAddInk) {
  GlyphRenderer r;
  std::string kan = shell::Sjis("漢");
  uint64_t plain = Sum(r.Filtered(*r.Select(Request(26)), 26, 26, B0(kan), B1(kan), false));
  uint64_t bold = Sum(r.Filtered(*r.Select(Request(26, true)), 26, 26, B0(kan), B1(kan), false));
  // Differs from the bold call only in the last argument, the double strike, so extra ink can come
  // from nothing else.
  uint64_t struck = Sum(r.Filtered(*r.Select(Request(26, true)), 26, 26, B0(kan), B1(kan), true));
  EXPECT_GT(bold, plain);
  EXPECT_GT(struck, bold);
}

// A double strike draws each raster once more one pixel to the right; it
// must give the pixels of rasterising the character twice, also where the
// glyph crosses the scratch's left or right edge.
TEST(GlyphRenderer, DoubleStrikeEqualsTwoRasters) {
  struct Case {
    const char* text;
    int32_t font_cell;  // the font's size; larger than the cell: clipped ink
    int32_t cell;
    bool bold, vertical;
  };
  // Font 40 in cell 26 asks for height 120 where the cell spans 78 at the same scale, which pushes
  // ink over the edges.
  const Case cases[] = {
      {"漢", 26, 26, true, false}, {"漢", 26, 26, false, false}, {"jW", 26, 26, true, false},
      {"Ｗ", 40, 26, true, false}, {"漢", 26, 26, true, true},   {"ab", 26, 26, true, true},
      {"ー", 26, 26, false, true}, {"漢", 40, 26, true, true},   {"Mj", 40, 26, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " font " + std::to_string(c.font_cell) +
                 (c.vertical ? " vertical" : ""));
    // Separate renderers, so that neither path can be answered from glyphs the other has cached.
    GlyphRenderer once, twice;
    twice.SetStrikeByRedraw(true);
    FontRequest request = Request(c.font_cell, c.bold, c.vertical);
    std::string sjis = shell::Sjis(c.text);
    const GlyphBitmap& a =
        once.Filtered(*once.Select(request), c.cell, c.cell, B0(sjis), B1(sjis), true);
    const GlyphBitmap& b =
        twice.Filtered(*twice.Select(request), c.cell, c.cell, B0(sjis), B1(sjis), true);
    // Without this, two blank masks would compare equal and the case would prove nothing.
    EXPECT_GT(Sum(a), 0u);
    EXPECT_EQ(a.alpha, b.alpha);
  }
}

TEST(GlyphRenderer, RefusedSizesDrawNothing) {
  GlyphRenderer r;
  std::string kan = shell::Sjis("漢");
  SizedFont* huge = r.Select(Request(100000));
  EXPECT_TRUE(r.Filtered(*huge, 100000, 100000, B0(kan), B1(kan), false).alpha.empty());
  // Only the width is zero in the call below; one empty dimension is enough for a refusal.
  SizedFont* none = r.Select(Request(0));
  EXPECT_TRUE(r.Filtered(*none, 0, 26, B0(kan), B1(kan), false).alpha.empty());
  SizedFont* negative = r.Select(Request(-5));
  EXPECT_TRUE(r.Filtered(*negative, -5, -5, B0(kan), B1(kan), false).alpha.empty());
}

TEST(GlyphRenderer, PlainMaskHasTwoLevels) {
  GlyphRenderer r;
  FontRequest request = Request(24);
  // Replaces the tripled 72 x 36 from Request, since this mask is drawn at the cell's own size.
  request.height = 24;
  request.width = 12;
  std::string kan = shell::Sjis("漢");
  const GlyphBitmap& g = r.Plain(*r.Select(request), 24, 24, B0(kan), B1(kan));
  ASSERT_EQ(g.alpha.size(), 24u * 24u);
  // The loop alone would accept an all-zero mask; this flag demands at least one inked pixel.
  bool any = false;
  for (uint8_t a : g.alpha) {
    EXPECT_TRUE(a == 0 || a == 255);
    any |= a == 255;
  }
  EXPECT_TRUE(any);
}

TEST(GlyphRenderer, InvalidBytesDrawNothing) {
  GlyphRenderer r;
  SizedFont* f = r.Select(Request(26));
  // 0x81 opens a two-byte character, but 0x7F is not a valid second byte in Shift-JIS.
  EXPECT_EQ(Sum(r.Filtered(*f, 26, 26, 0x81, 0x00 + 0x7F, false)), 0u);  // no such character
  EXPECT_EQ(Sum(r.Filtered(*f, 26, 26, 0xFC, 0xFC, false)), 0u);
}

TEST(FontFaces, JapaneseFaceNamesFindInstalledFaces) {
  std::string gothic = ResolveFaceFile(shell::Sjis("ＭＳ ゴシック"));
  std::string mincho = ResolveFaceFile(shell::Sjis("ＭＳ 明朝"));
  EXPECT_FALSE(gothic.empty());
  EXPECT_FALSE(mincho.empty());
  EXPECT_NE(gothic, mincho);
  EXPECT_EQ(ResolveFaceFile(kTestFontFile), kTestFontFile);
  // The "@" prefix, which Windows uses for vertical faces, must lead to the same file as the plain
  // name.
  EXPECT_EQ(ResolveFaceFile(shell::Sjis("@ＭＳ 明朝")), mincho);
  FontFaces faces;
  FontFace* face = faces.ForName(shell::Sjis("ＭＳ ゴシック"));
  ASSERT_NE(face, nullptr);
  // Index 0 is the font's missing-glyph entry, so a nonzero index shows that the face really has
  // "あ" (U+3042).
  EXPECT_NE(face->GlyphIndex(0x3042, false), 0u);
  // "ー" has a vertical alternate.
  EXPECT_NE(face->GlyphIndex(0x30FC, true), face->GlyphIndex(0x30FC, false));
}

}  // namespace
}  // namespace tarv::testing
