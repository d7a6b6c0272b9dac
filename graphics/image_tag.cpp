/*
 * Parses an image tag from left to right in one pass, without backing up. ParseImageTag clears the
 * result, picks a branch by the leading characters and passes one shared TagReader to the helpers,
 * each of which starts just after the character that introduces its part and leaves the position
 * where the next part begins. On Malformed the result may be partly filled. What follows the last
 * recognised part becomes the file name or the literal text.
 */
#include "graphics/image_tag.h"

#include "graphics/surface.h"

namespace tarv {
namespace {

class TagReader {
 public:
  explicit TagReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The zero byte at the end matches no digit, sign or letter, so loops built on Peek stop there
  // without their own length test.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Skip() { ++pos_; }
  bool Take(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool TakeEither(char a, char b) { return Take(a) || Take(b); }
  std::string_view Rest() const { return AtEnd() ? std::string_view() : text_.substr(pos_); }

  // A decimal number: blanks, an optional sign, then digits (none reads 0).
  // Wraps like the engine's 32-bit numbers.
  int32_t Number() {
    while (Peek() == ' ' || Peek() == '\t') Skip();
    bool negative = false;
    if (Peek() == '-' || Peek() == '+') {
      negative = Peek() == '-';
      Skip();
    }
    uint32_t value = 0;
    while (Peek() >= '0' && Peek() <= '9') {
      value = value * 10 + static_cast<uint32_t>(Peek() - '0');
      Skip();
    }
    // Negation is done on the unsigned value, where wrapping is defined: "-5" gives -5 and
    // "4294967295" gives -1.
    return static_cast<int32_t>(negative ? 0u - value : value);
  }

  // "#rrggbb" at the position (the "#" included); false, reading nothing,
  // when the six hex digits are not all there.
  bool Colour(int32_t& rgb) {
    // The "#" test must come first: it proves the position is inside the text, so the subtraction
    // cannot wrap.
    if (Peek() != '#' || text_.size() - pos_ < 7) return false;
    uint32_t value = 0;
    for (size_t i = 1; i <= 6; ++i) {
      const int digit = HexDigit(text_[pos_ + i]);
      if (digit < 0) return false;
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    pos_ += 7;
    rgb = static_cast<int32_t>(value);
    return true;
  }

  // The delimiter is left unread, so the caller can still see whether a cell part or the end of
  // the mode follows.
  std::string_view Until(char a, char b) {
    const size_t start = pos_;
    while (!AtEnd() && text_[pos_] != a && text_[pos_] != b) ++pos_;
    return text_.substr(start, pos_ - start);
  }

 private:
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

// "<B128 RGB255,0,64>" gives brightness 128 and red 255, green 0, blue 64. Separators between
// filters are optional, and a repeated filter replaces the earlier values.
bool ReadFilters(TagReader& r, ImageTag& out) {
  for (;;) {
    if (r.AtEnd()) return false;
    if (r.Take('>')) return true;
    if (r.Take(' ') || r.Take(',')) continue;
    if (r.TakeEither('B', 'b')) {
      out.brightnessFilter = true;
      out.brightness = r.Number();
      continue;
    }
    if (r.TakeEither('R', 'r')) {
      if (!r.TakeEither('G', 'g') || !r.TakeEither('B', 'b')) return false;
      out.colourFilter = true;
      out.redFactor = r.Number();
      if (!r.Take(',')) return false;
      out.greenFactor = r.Number();
      if (!r.Take(',')) return false;
      out.blueFactor = r.Number();
      continue;
    }
    return false;
  }
}

// After "/": n "," t "," m, where t is one duration or "<" n durations ">".
bool ReadCells(TagReader& r, ImageTag& out) {
  out.hasCells = true;
  out.cellCount = r.Number();
  // A strip needs at least one cell; the cell width divides by the count.
  if (out.cellCount < 1 || !r.Take(',')) return false;
  // For "3,<100.200.50>,0" the list receives 100, 200 and 50, and the duration -1 marks it as in
  // use. Each round but the last must consume a separator, so a huge count cannot grow the list
  // beyond the length of the tag.
  if (r.Take('<')) {
    out.cellDuration = -1;
    out.cellDurations.clear();
    for (int32_t i = 0; i < out.cellCount; ++i) {
      out.cellDurations.push_back(r.Number());
      if (r.AtEnd()) return false;
      if (i + 1 < out.cellCount) r.Skip();  // any one separating character
    }
    if (!r.Take('>')) return false;
  } else {
    // One duration for every cell (a literal -1 too: then no list exists
    // and every update advances the cell).
    out.cellDuration = r.Number();
    out.cellDurations.clear();
  }
  if (!r.Take(',')) return false;
  out.animationMode = r.Number();
  // Mode 3 overrides the duration just read, even the -1 that points to a list.
  if (out.animationMode == 3) out.cellDuration = kCellNeverAdvances;
  return true;
}

TagParseResult ReadText(TagReader& r, ImageTag& out) {
  out.isText = true;
  if (r.Take('/')) {
    out.textHasSize = true;
    out.textWidth = r.Number();
    if (!r.Take(',')) return TagParseResult::Malformed;
    out.textHeight = r.Number();
    if (!r.Take(',')) return TagParseResult::Malformed;
    out.textSpacing = r.Number();
    if (r.Take(',')) out.textRenderType = r.Number();
    if (!r.Take(';')) return TagParseResult::Malformed;
  }
  int32_t rgb = 0;
  // "#ffffff#ff0000Hi" gives two colours and the text "Hi". Text that itself starts with "#" and
  // six hex digits is read as a colour until eleven are held; after that it stays text.
  while (static_cast<int32_t>(out.textColours.size()) < kMaxTextSpriteColours && r.Colour(rgb)) {
    out.textColours.push_back(rgb);
  }
  if (out.textColours.empty()) return TagParseResult::TextWithoutColour;
  if (r.Take('$')) {
    out.textFromVariable = true;
    out.textVariable = r.Number();
    // MakeTextPicture indexes the string variables with this number without another check, so the
    // range must hold here.
    if (out.textVariable < 0 || out.textVariable >= 4096) return TagParseResult::Malformed;
  } else {
    out.text = std::string(r.Rest());
  }
  return TagParseResult::Ok;
}

}  // namespace

TagParseResult ParseImageTag(std::string_view tag, ImageTag& out) {
  out = ImageTag{};
  TagReader r(tag);
  if (r.Take('*')) {
    out.layerSprite = true;
    return TagParseResult::Ok;
  }
  if (r.Take('<') && !ReadFilters(r, out)) return TagParseResult::Malformed;
  if (r.Take(':')) {
    while (r.Take(' ') || r.Take('\t')) {
    }
    int32_t rgb = 0;
    switch (r.Peek()) {
      case 'a':
        r.Skip();
        out.mode = 1;
        break;
      case 'c':
        r.Skip();
        out.mode = 3;
        break;
      case 'l':
        r.Skip();
        out.mode = 0;
        break;
      case 'r':
        r.Skip();
        out.mode = 4;
        break;
      case '#':
        // "#ff8000" reads as 0xFF8000 and splits into red 255, green 128 and blue 0.
        if (!r.Colour(rgb)) return TagParseResult::Malformed;
        out.mode = 2;
        out.keyRed = (rgb >> 16) & 0xFF;
        out.keyGreen = (rgb >> 8) & 0xFF;
        out.keyBlue = rgb & 0xFF;
        break;
      case '!':
        r.Skip();
        out.mode = 2;
        out.keyIndex = r.Number();
        break;
      case 'm':
        r.Skip();
        out.mode = 3;  // becomes alpha when the mask is merged in
        out.hasMask = true;
        // A mask name ends at the first "/", so it cannot contain a path with that character.
        out.maskName = std::string(r.Until('/', ';'));
        break;
      case 's':
        r.Skip();
        out.mode = 1;
        return ReadText(r, out);
      default:
        break;  // not a mode letter: the default mode stays
    }
    // Unknown characters before the ";" are skipped, so only a cell part can fail here. In
    // ":a/2,100,0;pic.bmp" ReadCells stops at the ";" and "pic.bmp" is left as the file name.
    for (;;) {
      if (r.AtEnd()) return TagParseResult::Malformed;
      if (r.Take(';')) break;
      if (r.Take('/')) {
        if (!ReadCells(r, out)) return TagParseResult::Malformed;
        continue;
      }
      r.Skip();
    }
  }
  out.fileName = std::string(r.Rest());
  return TagParseResult::Ok;
}

}  // namespace tarv
