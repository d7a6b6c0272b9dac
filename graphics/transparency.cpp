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
struct PalettedSource {
  const uint8_t* p;
  const PaletteEntry* palette;
  const uint8_t* At(int32_t x) const { return &palette[p[x]].blue; }
};

inline uint8_t Blend(uint8_t s, uint8_t d, uint8_t a) {
  return static_cast<uint8_t>(MulDiv255(s, a) + MulDiv255(d, 255 - a));
}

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

void MaskRow(uint8_t* d, const uint8_t* s, const uint8_t* mask, int32_t count,
             const PixelRule& rule) {
  for (int32_t x = 0; x < count; ++x, d += 3, s += 3, mask += 3) {
    const uint8_t m = mask[0];
    if (rule.withAlpha) {
      const uint8_t e = MulDiv255(255 - m, rule.alpha);
      for (int c = 0; c < 3; ++c) d[c] = Blend(s[c], d[c], e);
    } else {
      for (int c = 0; c < 3; ++c) {
        d[c] = static_cast<uint8_t>(MulDiv255(s[c], 255 - m) + MulDiv255(d[c], m));
      }
    }
  }
}

void TextMaskRow(uint8_t* d, const uint8_t* s, const uint8_t* mask, int32_t count,
                 const PixelRule& rule) {
  for (int32_t x = 0; x < count; ++x, d += 3, s += 3, mask += 3) {
    const uint8_t m = mask[0];
    for (int c = 0; c < 3; ++c) {
      const uint32_t source = rule.withAlpha ? MulDiv255(s[c], rule.alpha) : s[c];
      d[c] = static_cast<uint8_t>(std::min<uint32_t>(255, source + MulDiv255(d[c], m)));
    }
  }
}

}  // namespace

PixelRule PixelRuleFor(const Surface& source) {
  PixelRule rule;
  if (source.Empty()) return rule;
  if (source.alpha != -1) {
    rule.withAlpha = true;
    rule.alpha = static_cast<uint8_t>(std::clamp(source.alpha, 0, 255));
  }
  if (source.bitsPerPixel == 8) {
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
        CopyRow(target, Rgb24Source{source}, count, rule);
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
