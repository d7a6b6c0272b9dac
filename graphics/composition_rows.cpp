/*
 * Draws one row of a picture over a row of the target, three bytes per pixel in blue, green, red
 * order, with an optional key colour, mask or overall alpha. ComposeRow chooses a specialised loop
 * by the pixel rule and hands the remaining cases to ApplyPixelRule. Where pixels need no mixing,
 * the loops gather them into runs for memcpy. In a mask 0 means source and 255 means target, and
 * the first byte of each mask pixel decides for all three colours.
 */
#include "graphics/composition_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/composition_simd.h"
#include "graphics/mul_table.h"

namespace tarv {
namespace {

inline uint32_t KeyAt(const uint8_t* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}

// Expands the blue bytes of up to kChunk mask pixels into one value per
// colour byte, so that the blend loop below runs over plain byte arrays
// (which the compiler turns into vector code).
constexpr int32_t kChunk = 256;
inline void ExpandMask(uint8_t* out, const uint8_t* mask, int32_t pixels) {
  for (int32_t i = 0; i < pixels; ++i) {
    out[3 * i] = out[3 * i + 1] = out[3 * i + 2] = mask[3 * i];
  }
}

__attribute__((target_clones("avx2", "default"))) void BlendBytesConstant(uint8_t* d,
                                                                          const uint8_t* s,
                                                                          int32_t bytes,
                                                                          uint32_t alpha) {
  const uint32_t keep = 255 - alpha;
  for (int32_t i = 0; i < bytes; ++i) {
    // Each product is truncated by itself: source 200 over target 100 at alpha 128 gives 100 + 49
    // = 149. The two weights add up to 255, so the sum fits a byte.
    d[i] = static_cast<uint8_t>(MulDiv255(s[i], alpha) + MulDiv255(d[i], keep));
  }
}

__attribute__((target_clones("avx2", "default"))) void BlendBytesMaskedAlpha(
    uint8_t* d, const uint8_t* s, const uint8_t* m, int32_t bytes, uint32_t alpha) {
  for (int32_t i = 0; i < bytes; ++i) {
    // The mask is inverted and scaled by alpha into the source's weight: mask 55 at alpha 128
    // gives floor(200 * 128 / 255) = 100, which leaves 155 for the target.
    const uint32_t e = MulDiv255(255u - m[i], alpha);
    d[i] = static_cast<uint8_t>(MulDiv255(s[i], e) + MulDiv255(d[i], 255u - e));
  }
}

inline void BlendPixelMasked(uint8_t* d, const uint8_t* s, uint32_t m) {
  const uint32_t inv = 255 - m;
  d[0] = static_cast<uint8_t>(MulDiv255(s[0], inv) + MulDiv255(d[0], m));
  d[1] = static_cast<uint8_t>(MulDiv255(s[1], inv) + MulDiv255(d[1], m));
  d[2] = static_cast<uint8_t>(MulDiv255(s[2], inv) + MulDiv255(d[2], m));
}

}  // namespace

void BlendMaskedRun(uint8_t* d, const uint8_t* s, const uint8_t* mask, int32_t count) {
  for (int32_t i = 0; i < count; ++i) BlendPixelMasked(d + 3 * i, s + 3 * i, mask[3 * i]);
}

// Opaque runs are copied and transparent runs skipped; only the pixels in
// between are blended.
void ComposeMaskedPortable(uint8_t* target, const uint8_t* source, const uint8_t* mask,
                           int32_t count) {
  int32_t i = 0;
  while (i < count) {
    const uint8_t m = mask[3 * i];
    int32_t j = i + 1;
    // Both shortcuts give what the blend would: mask 0 yields the source byte and 255 leaves the
    // target byte.
    if (m == 0 || m == 255) {
      while (j < count && mask[3 * j] == m) ++j;
      if (m == 0) std::memcpy(target + 3 * i, source + 3 * i, static_cast<size_t>(j - i) * 3);
    } else {
      while (j < count && mask[3 * j] != 0 && mask[3 * j] != 255) ++j;
      BlendMaskedRun(target + 3 * i, source + 3 * i, mask + 3 * i, j - i);
    }
    i = j;
  }
}

void ComposeCopyAlpha(uint8_t* target, const uint8_t* source, int32_t count, uint32_t alpha) {
  if (alpha == 0) return;
  if (alpha >= 255) {
    std::memcpy(target, source, static_cast<size_t>(count) * 3);
    return;
  }
  BlendBytesConstant(target, source, count * 3, alpha);
}

// The key must have a zero top byte, as KeyAt builds only 24 bits; otherwise no pixel matches and
// the whole row is copied.
void ComposeKeyed(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key) {
  int32_t i = 0;
  while (i < count) {
    while (i < count && KeyAt(source + 3 * i) == key) ++i;
    const int32_t run = i;
    while (i < count && KeyAt(source + 3 * i) != key) ++i;
    // The run is empty when the row ends in key pixels.
    if (i > run) std::memcpy(target + 3 * run, source + 3 * run, static_cast<size_t>(i - run) * 3);
  }
}

void ComposeKeyedAlpha(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key,
                       uint32_t alpha) {
  int32_t i = 0;
  while (i < count) {
    while (i < count && KeyAt(source + 3 * i) == key) ++i;
    const int32_t run = i;
    while (i < count && KeyAt(source + 3 * i) != key) ++i;
    if (i > run) ComposeCopyAlpha(target + 3 * run, source + 3 * run, i - run, alpha);
  }
}

void ComposeMasked(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count) {
  // The processor is asked once, on the first call, not for each row.
  static const bool avx2 = CpuHasAvx2();
  if (avx2) {
    ComposeMaskedAvx2(target, source, mask, count);
  } else {
    ComposeMaskedPortable(target, source, mask, count);
  }
}

void ComposeMaskedAlpha(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count,
                        uint32_t alpha) {
  if (alpha == 0) return;
  if (alpha >= 255) {
    ComposeMasked(target, source, mask, count);
    return;
  }
  uint8_t expanded[kChunk * 3];
  for (int32_t i = 0; i < count; i += kChunk) {
    // A row of 600 pixels goes in pieces of 256, 256 and 88, so the fixed buffer is never overrun.
    const int32_t n = std::min(kChunk, count - i);
    ExpandMask(expanded, mask + 3 * i, n);
    BlendBytesMaskedAlpha(target + 3 * i, source + 3 * i, expanded, n * 3, alpha);
  }
}

void ComposeRow(const PixelRule& rule, uint8_t* target, const uint8_t* source, const uint8_t* mask,
                int32_t count) {
  // The loops below expect three-byte source pixels, which a paletted row does not have. A count
  // of 0 or less must not pass either: cast to size_t, a negative one would become a huge copy
  // length.
  if (count <= 0 || rule.paletted) {
    ApplyPixelRule(rule, target, source, mask, count);
    return;
  }
  switch (rule.kind) {
    case PixelRuleKind::Copy:
      if (rule.withAlpha) {
        ComposeCopyAlpha(target, source, count, rule.alpha);
      } else {
        std::memcpy(target, source, static_cast<size_t>(count) * 3);
      }
      return;
    case PixelRuleKind::Keyed: {
      // Same byte order as KeyAt, blue lowest, or the comparison would miss the key colour.
      const uint32_t key =
          rule.keyBlue | (uint32_t{rule.keyGreen} << 8) | (uint32_t{rule.keyRed} << 16);
      if (rule.withAlpha) {
        ComposeKeyedAlpha(target, source, count, key, rule.alpha);
      } else {
        ComposeKeyed(target, source, count, key);
      }
      return;
    }
    case PixelRuleKind::Mask:
      if (rule.withAlpha) {
        ComposeMaskedAlpha(target, source, mask, count, rule.alpha);
      } else {
        ComposeMasked(target, source, mask, count);
      }
      return;
    default:
      ApplyPixelRule(rule, target, source, mask, count);
      return;
  }
}

}  // namespace tarv
