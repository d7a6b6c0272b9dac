// Font files behind the face names scripts give ("ＭＳ ゴシック", a title's
// own font file), opened once with FreeType and HarfBuzz and kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace tarv {

// One opened font file.
struct FontFace {
  std::string path;
  FT_Face face = nullptr;
  void* shaper = nullptr;  // hb_font_t*, for the vertical alternates
  int32_t unitsPerEm = 0;
  int32_t ascender = 0;          // font units, above the baseline
  int32_t descender = 0;         // font units, below the baseline (positive)
  int32_t fullWidthAdvance = 0;  // font units; the advance of a full-width character
  std::unordered_map<uint32_t, uint32_t> verticalGlyphs;  // code point -> glyph

  // The glyph index of a code point, its vertical alternate when `vertical`.
  uint32_t GlyphIndex(uint32_t code_point, bool vertical);
};

// The face name (Shift-JIS, without "@") as a font file path: a font file of
// the title's folder named by it, the installed family of that name, or an
// installed Japanese gothic or mincho face chosen by the name's kind.
std::string ResolveFaceFile(std::string_view face_sjis);

class FontFaces {
 public:
  FontFaces();
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  // The opened face for a face name; null when no font could be opened.
  FontFace* ForName(std::string_view face_sjis);
  FT_Library Library() const { return library_; }

 private:
  FontFace* Open(const std::string& path);

  FT_Library library_ = nullptr;
  std::unordered_map<std::string, FontFace*> by_name_;
  std::vector<std::unique_ptr<FontFace>> faces_;
};

}  // namespace tarv
