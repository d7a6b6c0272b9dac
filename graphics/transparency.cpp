/*
 * Turns a surface's settings into a pixel rule and lays source rows onto 24-bit target rows by it.
 * PixelRuleFor makes the choices that hold for a whole picture, such as its kind, key and alpha,
 * and ApplyPixelRule then picks the matching row loop. The target is both input and output, so
 * laying the same row twice gives a different result wherever it is blended. The rule borrows the
 * surface's palette, so the surface must outlive it with the palette unchanged.
 */
#include "graphics/transparency.h"

#include <algorithm>

#include "graphics/mul_table.h"

namespace tarv {
namespace {

// Source pixels as blue, green, red, whatever their storage.
struct Rgb24Source {
  const uint8_t* p;
  const uint8_t* At(int32_t x) const { return p + x * 3; }
};
// Offers the same At as Rgb24Source, so one row template can serve both storages.
struct PalettedSource {
  const uint8_t* p;
  const PaletteEntry* palette;
  const uint8_t* At(int32_t x) const { return &palette[p[x]].blue; }
};

// The cast does not clamp; the result relies on the weights a and 255 - a adding up to 255.
inline uint8_t Blend(uint8_t s, uint8_t d, uint8_t a) {
  return static_cast<uint8_t>(MulDiv255(s, a) + MulDiv255(d, 255 - a));
}

// ApplyPixelRule uses this for paletted pictures only; 24-bit copies take std::copy_n or
// CopyAlphaRow24.
template <typename Source>
void CopyRow(uint8_t* d, Source src, int32_t count, const PixelRule& rule) {
  for (int32_t x = 0; x < count; ++x, d += 3) {
    const uint8_t* s = src.At(x);
    if (rule.withAlpha) {
      d[0] = Blend(s[0], d[0], rule.alpha);
      d[1] = Blend(s[1], d[1], rule.alpha);
      d[2] = Blend(s[2], d[2], rule.alpha);
    } else {
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
    }
  }
}

// The key test receives the pixel's position, not its colour, so a paletted picture can be tested
// by index before the palette is read.
template <typename Source, typename IsKey>
void KeyedRow(uint8_t* d, Source src, int32_t count, const PixelRule& rule, IsKey is_key) {
  for (int32_t x = 0; x < count; ++x, d += 3) {
    if (is_key(x)) continue;
    const uint8_t* s = src.At(x);
    if (rule.withAlpha) {
      d[0] = Blend(s[0], d[0], rule.alpha);
      d[1] = Blend(s[1], d[1], rule.alpha);
      d[2] = Blend(s[2], d[2], rule.alpha);
    } else {
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
    }
  }
}

// The mask rules blend every byte with a per-pixel weight w:
// d = T(s, w) + T(d, 255 - w). The weights are spread to the three bytes
// of their pixel first, so the blend itself runs over plain byte rows.
constexpr int32_t kChunk = 256;

void MaskRow(uint8_t* d, const uint8_t* s, const uint8_t* mask, int32_t count,
             const PixelRule& rule) {
  uint8_t weights[kChunk * 3];
  for (int32_t start = 0; start < count; start += kChunk) {
    // The weights buffer holds 256 pixels, so a row of 600 is done as 256, 256 and 88.
    const int32_t n = std::min(kChunk, count - start);
    for (int32_t x = 0; x < n; ++x) {
      // The mask is inverted to get the source's share: a mask value of 55 gives the source 200
      // and leaves the target 55.
      const uint8_t opacity = static_cast<uint8_t>(255 - mask[(start + x) * 3]);
      const uint8_t w = rule.withAlpha ? MulDiv255(opacity, rule.alpha) : opacity;
      weights[x * 3] = weights[x * 3 + 1] = weights[x * 3 + 2] = w;
    }
    uint8_t* dst = d + start * 3;
    const uint8_t* src = s + start * 3;
    for (int32_t i = 0; i < n * 3; ++i) {
      const uint16_t w = weights[i];
      dst[i] = static_cast<uint8_t>(MulDiv255Narrow(src[i], w) +
                                    MulDiv255Narrow(dst[i], static_cast<uint16_t>(255 - w)));
    }
  }
}

// Text pictures add the glyph colour to what the mask lets through:
// d = min(255, s' + T(d, m)), s' = s, or T(s, A) with alpha.
void TextMaskRow(uint8_t* d, const uint8_t* s, const uint8_t* mask, int32_t count,
                 const PixelRule& rule) {
  uint8_t weights[kChunk * 3];
  for (int32_t start = 0; start < count; start += kChunk) {
    const int32_t n = std::min(kChunk, count - start);
    for (int32_t x = 0; x < n; ++x) {
      // Here the mask is not inverted, because it weighs the target rather than the source.
      weights[x * 3] = weights[x * 3 + 1] = weights[x * 3 + 2] = mask[(start + x) * 3];
    }
    uint8_t* dst = d + start * 3;
    const uint8_t* src = s + start * 3;
    // Alpha weakens the glyph colour only; the target is still darkened by the full mask.
    const uint16_t alpha = rule.withAlpha ? rule.alpha : 255;
    for (int32_t i = 0; i < n * 3; ++i) {
      const uint16_t source = rule.withAlpha ? MulDiv255Narrow(src[i], alpha) : src[i];
      const uint16_t sum = static_cast<uint16_t>(source + MulDiv255Narrow(dst[i], weights[i]));
      // The two terms do not share one weight, so they can pass 255: 200 plus 100 is stored as
      // 255, where a bare cast would wrap to 44.
      dst[i] = static_cast<uint8_t>(sum > 255 ? 255 : sum);
    }
  }
}

// Copy with alpha over plain bytes: d = T(s, A) + T(d, 255 - A).
void CopyAlphaRow24(uint8_t* d, const uint8_t* s, int32_t count, uint8_t alpha) {
  // Both weights are the same for the whole row, so no weights buffer is needed.
  const uint16_t a = alpha, rest = static_cast<uint16_t>(255 - alpha);
  for (int32_t i = 0; i < count * 3; ++i) {
    d[i] = static_cast<uint8_t>(MulDiv255Narrow(s[i], a) + MulDiv255Narrow(d[i], rest));
  }
}

}  // namespace

PixelRule PixelRuleFor(const Surface& source) {
  PixelRule rule;
  // A fresh rule is NotDrawn, and each early return below leaves it so; callers can rely on the
  // kind alone.
  if (source.Empty()) return rule;
  // Only -1 means that no alpha is set. Other values are clamped, so 300 becomes 255 and -5
  // becomes 0.
  if (source.alpha != -1) {
    rule.withAlpha = true;
    rule.alpha = static_cast<uint8_t>(std::clamp(source.alpha, 0, 255));
  }
  if (source.bitsPerPixel == 8) {
    // Any byte may turn up as an index, so the palette must have all 256 entries for the unchecked
    // lookups in the row loops.
    if (source.palette.size() != 256 || source.mode == kModeAlpha) return rule;
    rule.paletted = true;
    rule.palette = source.palette.data();
  } else if (source.bitsPerPixel != 24) {
    return rule;
  }

  const uint8_t* top = source.Row(0);
  const int32_t bytes_per_pixel = rule.paletted ? 1 : 3;
  switch (source.mode) {
    case kModeCopy:
      rule.kind = PixelRuleKind::Copy;
      return rule;
    case kModeAlpha:
      rule.kind = source.isText ? PixelRuleKind::TextMask : PixelRuleKind::Mask;
      return rule;
    case kModeLeftUp:
    case kModeRightUp: {
      // The offset is in bytes: for a picture 100 pixels wide, rightup reads at 297 in 24-bit and
      // at 99 in 8-bit. It uses the full width, so all cells share one key.
      const uint8_t* key =
          top + (source.mode == kModeLeftUp ? 0 : (source.width - 1) * bytes_per_pixel);
      rule.kind = PixelRuleKind::Keyed;
      if (rule.paletted) {
        rule.keyIndex = key[0];
      } else {
        rule.keyBlue = key[0], rule.keyGreen = key[1], rule.keyRed = key[2];
      }
      return rule;
    }
    case kModeColourKey:
      rule.kind = PixelRuleKind::Keyed;
      if (rule.paletted) {
        // The cast on the next line would turn 256 into index 0 and hide real pixels; the flag
        // keeps such a key from matching.
        rule.keyIndexValid = source.keyIndex >= 0 && source.keyIndex <= 255;
        rule.keyIndex = static_cast<uint8_t>(source.keyIndex);
      } else {
        rule.keyBlue = static_cast<uint8_t>(source.keyBlue);
        rule.keyGreen = static_cast<uint8_t>(source.keyGreen);
        rule.keyRed = static_cast<uint8_t>(source.keyRed);
      }
      return rule;
    default:
      return rule;
  }
}

void ApplyPixelRule(const PixelRule& rule, uint8_t* target, const uint8_t* source,
                    const uint8_t* mask, int32_t count) {
  // A negative count would become a huge size in the std::copy_n below.
  if (count <= 0) return;
  switch (rule.kind) {
    case PixelRuleKind::NotDrawn:
      return;
    case PixelRuleKind::Copy:
      if (rule.paletted) {
        CopyRow(target, PalettedSource{source, rule.palette}, count, rule);
      } else if (!rule.withAlpha) {
        std::copy_n(source, static_cast<size_t>(count) * 3, target);
      } else {
        CopyAlphaRow24(target, source, count, rule.alpha);
      }
      return;
    case PixelRuleKind::Keyed:
      if (rule.paletted) {
        KeyedRow(target, PalettedSource{source, rule.palette}, count, rule,
                 [&](int32_t x) { return rule.keyIndexValid && source[x] == rule.keyIndex; });
      } else {
        KeyedRow(target, Rgb24Source{source}, count, rule, [&](int32_t x) {
          const uint8_t* s = source + x * 3;
          return s[0] == rule.keyBlue && s[1] == rule.keyGreen && s[2] == rule.keyRed;
        });
      }
      return;
    case PixelRuleKind::Mask:
      MaskRow(target, source, mask, count, rule);
      return;
    case PixelRuleKind::TextMask:
      TextMaskRow(target, source, mask, count, rule);
      return;
  }
}

}  // namespace tarv
