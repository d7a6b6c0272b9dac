// Installed fonts, through fontconfig: the face the menu bar draws its texts
// with, and the fixed-pitch Japanese faces the font menu offers.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

#include "shell/platform/encoding.h"
#include "shell/sdl/menu_bar_view.h"
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {
namespace {

// These deleters let unique_ptr free fontconfig objects on every return path; unique_ptr never
// calls them for null.
struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;
using ObjectSet = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

// A katakana letter: a face that has it covers Japanese.
constexpr FcChar32 kJapaneseProbe = 0x30E1;

// The family name a Japanese system shows: the Japanese one when there is one.
std::string FamilyName(FcPattern* font) {
  FcChar8* first = nullptr;
  // Entry i of the family list pairs with entry i of the language list, so both are read with one
  // index. The loop ends at the first index without a family; with no "ja" entry the first name
  // wins, and a pattern without names gives an empty string.
  for (int i = 0;; ++i) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, i, &family) != FcResultMatch) break;
    if (!first) first = family;
    FcChar8* lang = nullptr;
    if (FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(lang)) == "ja") {
      return reinterpret_cast<char*>(family);
    }
  }
  return first ? reinterpret_cast<char*>(first) : "";
}

}  // namespace

// On false, file and index keep the values the caller passed in.
bool FindJapaneseMenuFont(std::string& file, int& index) {
  if (!FcInit()) return false;
  Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja")));
  if (!pattern) return false;
  // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
  // whatever is still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return false;
  // FcFontMatch returns the nearest font even if it lacks Japanese, hence the probe of its
  // character set. Both pointers belong to the match, so they are not freed here and the path is
  // copied out.
  FcCharSet* chars = nullptr;
  FcChar8* path = nullptr;
  if (FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &chars) != FcResultMatch ||
      !FcCharSetHasChar(chars, kJapaneseProbe) ||
      FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) {
    return false;
  }
  file = reinterpret_cast<char*>(path);
  index = 0;
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  return true;
}

std::vector<std::string> SdlPlatform::FixedPitchJapaneseFaces() const {
  std::vector<std::string> faces;
  if (!FcInit()) return faces;
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  // The listed fonts carry only these properties; reading another one below requires naming it
  // here.
  ObjectSet objects(FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SPACING, FC_FONTFORMAT,
                                     static_cast<char*>(nullptr)));
  FontSet set(FcFontList(nullptr, pattern.get(), objects.get()));
  if (!set) return faces;
  std::vector<std::string> names;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    // A font that states no spacing keeps this default and is dropped below, as FC_PROPORTIONAL
    // (0) is less than FC_DUAL (90); FC_MONO (100) passes.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    FcChar8* format = nullptr;
    bool true_type = FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch &&
                     std::string(reinterpret_cast<char*>(format)) == "TrueType";
    // Fixed pitch: the full-width glyphs are twice as wide as the half-width ones.
    if (spacing < FC_DUAL || !true_type) continue;
    std::string sjis;
    // A name that CP932 cannot express is left out.
    if (!Utf8ToCp932(FamilyName(font), sjis) || sjis.empty()) continue;
    names.push_back(std::move(sjis));
  }
  // Styles of one family, such as regular and bold, are listed separately under the same name.
  // Sorting puts equal names side by side, which unique needs to remove them.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

}  // namespace tarv::shell
