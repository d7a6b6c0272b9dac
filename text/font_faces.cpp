/*
 * Turns the face names of scripts into opened font files and keeps them for reuse. ForName looks
 * in a map keyed by name; on a miss ResolveFaceFile finds a path and Open loads it, measures it
 * and attaches a HarfBuzz font for vertical glyphs. Names that lead to the same path share one
 * FontFace, owned by faces_, while the map only borrows pointers. A null result is kept too, so a
 * failed name is not searched for again.
 */
#include "text/font_faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <cctype>

#include "shell/platform/encoding.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

bool EndsWithFontExtension(std::string_view name) {
  // For a shorter name size() - 4 would wrap round and substr would throw.
  if (name.size() < 4) return false;
  std::string ext(name.substr(name.size() - 4));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Asks fontconfig for `family` with Japanese coverage; with `exact` only a
// font of that very family counts.
std::string MatchFamily(const std::string& family, bool exact) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return {};
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return {};
  std::string path;
  FcChar8* file = nullptr;
  FcChar8* found_family = nullptr;
  // fontconfig answers with the nearest font even when the family is not installed, so an exact
  // request must compare names. A font can carry several family names, and one equal name is
  // enough.
  bool family_ok = !exact;
  for (int i = 0; exact && FcPatternGetString(match, FC_FAMILY, i, &found_family) == FcResultMatch;
       ++i) {
    if (Lower(reinterpret_cast<const char*>(found_family)) == Lower(family)) family_ok = true;
  }
  if (family_ok && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // Copied before the pattern is destroyed, because the string belongs to the pattern.
    path = reinterpret_cast<const char*>(file);
  }
  FcPatternDestroy(match);
  return path;
}

bool NamesMincho(const std::string& utf8) {
  std::string lower = Lower(utf8);
  return utf8.find("明朝") != std::string::npos || lower.find("mincho") != std::string::npos ||
         lower.find("serif") != std::string::npos || utf8.find("みんちょう") != std::string::npos;
}

}  // namespace

std::string ResolveFaceFile(std::string_view face_sjis) {
  if (!face_sjis.empty() && face_sjis[0] == '@') face_sjis.remove_prefix(1);  // a vertical face
  if (EndsWithFontExtension(face_sjis)) {
    if (std::optional<std::string> own = shell::ResolveResource(face_sjis)) return *own;
  }
  std::string utf8 = shell::Cp932ToUtf8(face_sjis);
  if (!utf8.empty()) {
    std::string exact = MatchFamily(utf8, true);
    if (!exact.empty()) return exact;
  }
  return MatchFamily(NamesMincho(utf8) ? "serif" : "monospace", false);
}

uint32_t FontFace::GlyphIndex(uint32_t code_point, bool vertical) {
  uint32_t plain = FT_Get_Char_Index(face, code_point);
  if (!vertical || !shaper) return plain;
  auto it = verticalGlyphs.find(code_point);
  if (it != verticalGlyphs.end()) return it->second;
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_codepoints(buffer, &code_point, 1, 0, 1);
  hb_buffer_guess_segment_properties(buffer);
  // Replaces the direction the guess filled in; the vertical forms are wanted for top-to-bottom
  // text.
  hb_buffer_set_direction(buffer, HB_DIRECTION_TTB);
  hb_feature_t vert{HB_TAG('v', 'e', 'r', 't'), 1, 0, static_cast<unsigned>(-1)};
  hb_shape(static_cast<hb_font_t*>(shaper), buffer, &vert, 1);
  unsigned count = 0;
  hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
  // After shaping, codepoint holds a glyph index, and 0 means a missing glyph. Without exactly one
  // usable glyph the upright form is kept.
  uint32_t glyph = count == 1 && info[0].codepoint != 0 ? info[0].codepoint : plain;
  hb_buffer_destroy(buffer);
  verticalGlyphs.emplace(code_point, glyph);
  return glyph;
}

FontFaces::FontFaces() {
  if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FontFaces::~FontFaces() {
  // Fonts and faces go before the library, which would otherwise discard the faces itself.
  for (std::unique_ptr<FontFace>& f : faces_) {
    if (f->shaper) hb_font_destroy(static_cast<hb_font_t*>(f->shaper));
    if (f->face) FT_Done_Face(f->face);
  }
  if (library_) FT_Done_FreeType(library_);
}

FontFace* FontFaces::ForName(std::string_view face_sjis) {
  std::string key(face_sjis);
  auto it = by_name_.find(key);
  if (it != by_name_.end()) return it->second;
  FontFace* face = Open(ResolveFaceFile(face_sjis));
  // The empty name skips the file and family searches and ends at the generic monospace match.
  if (!face) face = Open(ResolveFaceFile({}));
  by_name_.emplace(std::move(key), face);
  return face;
}

FontFace* FontFaces::Open(const std::string& path) {
  if (!library_ || path.empty()) return nullptr;
  for (std::unique_ptr<FontFace>& f : faces_) {
    if (f->path == path) return f.get();
  }
  FT_Face ft = nullptr;
  // Index 0 is the first font of a .ttc collection. HarfBuzz opens the same index below, so glyph
  // numbers agree between the two.
  if (FT_New_Face(library_, path.c_str(), 0, &ft) != 0) return nullptr;
  if (!ft->units_per_EM || FT_Select_Charmap(ft, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(ft);
    return nullptr;
  }
  auto face = std::make_unique<FontFace>();
  face->path = path;
  face->face = ft;
  face->unitsPerEm = ft->units_per_EM;
  face->ascender = ft->ascender;
  // FreeType gives the descender as negative below the baseline; the field holds it as positive.
  face->descender = -ft->descender;
  if (face->ascender + face->descender <= 0) {
    // Fallback split of the em: 1000 units become 875 above and 125 below the baseline.
    face->ascender = face->unitsPerEm * 7 / 8;
    face->descender = face->unitsPerEm - face->ascender;
  }
  face->fullWidthAdvance = face->unitsPerEm;
  // Measures a real full-width character in font units; if that fails, the advance stays one em.
  FT_UInt probe = FT_Get_Char_Index(ft, 0x3042);  // "あ"
  if (probe && FT_Load_Glyph(ft, probe, FT_LOAD_NO_SCALE) == 0 && ft->glyph->advance.x > 0) {
    face->fullWidthAdvance = static_cast<int32_t>(ft->glyph->advance.x);
  }
  hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
  hb_face_t* shaping_face = hb_face_create(blob, 0);
  face->shaper = hb_font_create(shaping_face);
  // The font holds its own reference to the face, and the face to the blob, so the local ones can
  // go.
  hb_face_destroy(shaping_face);
  hb_blob_destroy(blob);
  // The vector may move its pointers when it grows, but not the FontFace objects, so pointers
  // already handed out stay valid.
  faces_.push_back(std::move(face));
  return faces_.back().get();
}

}  // namespace tarv
