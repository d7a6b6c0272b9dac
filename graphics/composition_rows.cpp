#include "graphics/composition_rows.h"

#include <algorithm>
#include <cstring>

#include "graphics/composition_math.h"
#include "graphics/composition_simd.h"
#include "graphics/surface.h"

namespace tarv {
namespace {

inline uint32_t KeyAt(const uint8_t* p) {
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}

// Expands the blue bytes of up to kChunk mask pixels into one value per
// colour byte, so that the blend loops below run over plain byte arrays.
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
    d[i] = static_cast<uint8_t>(ExactDiv255(s[i] * alpha) + ExactDiv255(d[i] * keep));
  }
}

__attribute__((target_clones("avx2", "default"))) void BlendBytesMaskedAlpha(
    uint8_t* d, const uint8_t* s, const uint8_t* m, int32_t bytes, uint32_t alpha) {
  for (int32_t i = 0; i < bytes; ++i) {
    uint32_t e = ExactDiv255((255u - m[i]) * alpha);
    d[i] = static_cast<uint8_t>(ExactDiv255(s[i] * e) + ExactDiv255(d[i] * (255u - e)));
  }
}

__attribute__((target_clones("avx2", "default"))) void BlendBytesText(uint8_t* d, const uint8_t* s,
                                                                      const uint8_t* m,
                                                                      int32_t bytes) {
  for (int32_t i = 0; i < bytes; ++i) {
    uint32_t v = s[i] + ExactDiv255(d[i] * uint32_t{m[i]});
    d[i] = static_cast<uint8_t>(v > 255 ? 255 : v);
  }
}

__attribute__((target_clones("avx2", "default"))) void BlendBytesTextAlpha(
    uint8_t* d, const uint8_t* s, const uint8_t* m, int32_t bytes, uint32_t alpha) {
  for (int32_t i = 0; i < bytes; ++i) {
    uint32_t v = ExactDiv255(d[i] * uint32_t{m[i]}) + ExactDiv255(s[i] * alpha);
    d[i] = static_cast<uint8_t>(v > 255 ? 255 : v);
  }
}

inline void BlendPixelMasked(uint8_t* d, const uint8_t* s, uint32_t m) {
  const uint32_t inv = 255 - m;
  d[0] = static_cast<uint8_t>(ExactDiv255(s[0] * inv) + ExactDiv255(d[0] * m));
  d[1] = static_cast<uint8_t>(ExactDiv255(s[1] * inv) + ExactDiv255(d[1] * m));
  d[2] = static_cast<uint8_t>(ExactDiv255(s[2] * inv) + ExactDiv255(d[2] * m));
}

}  // namespace

// Blends a run of pixels none of which is fully opaque or fully transparent.
void BlendMaskedRun(uint8_t* d, const uint8_t* s, const uint8_t* mask, int32_t count) {
  for (int32_t i = 0; i < count; ++i) BlendPixelMasked(d + 3 * i, s + 3 * i, mask[3 * i]);
}

void ComposeCopy(uint8_t* target, const uint8_t* source, int32_t count) {
  std::memcpy(target, source, static_cast<size_t>(count) * 3);
}

void ComposeCopyAlpha(uint8_t* target, const uint8_t* source, int32_t count, uint32_t alpha) {
  if (alpha == 0) return;
  if (alpha >= 255) {
    ComposeCopy(target, source, count);
    return;
  }
  BlendBytesConstant(target, source, count * 3, alpha);
}

void ComposeKeyed(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key) {
  int32_t i = 0;
  while (i < count) {
    while (i < count && KeyAt(source + 3 * i) == key) ++i;
    int32_t run = i;
    while (i < count && KeyAt(source + 3 * i) != key) ++i;
    if (i > run) std::memcpy(target + 3 * run, source + 3 * run, static_cast<size_t>(i - run) * 3);
  }
}

void ComposeKeyedAlpha(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key,
                       uint32_t alpha) {
  if (alpha >= 255) {
    ComposeKeyed(target, source, count, key);
    return;
  }
  int32_t i = 0;
  while (i < count) {
    while (i < count && KeyAt(source + 3 * i) == key) ++i;
    int32_t run = i;
    while (i < count && KeyAt(source + 3 * i) != key) ++i;
    if (i > run) BlendBytesConstant(target + 3 * run, source + 3 * run, (i - run) * 3, alpha);
  }
}

// Opaque runs are copied and transparent runs skipped; only the pixels in
// between are blended.
void ComposeMaskedPortable(uint8_t* target, const uint8_t* source, const uint8_t* mask,
                           int32_t count) {
  int32_t i = 0;
  while (i < count) {
    const uint8_t m = mask[3 * i];
    int32_t j = i + 1;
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

void ComposeMasked(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count) {
  static const bool avx2 = CpuHasAvx2();
  if (avx2) {
    ComposeMaskedAvx2(target, source, mask, count);
  } else {
    ComposeMaskedPortable(target, source, mask, count);
  }
}

void ComposeMaskedAlpha(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count,
                        uint32_t alpha) {
  if (alpha >= 255) {
    ComposeMasked(target, source, mask, count);
    return;
  }
  if (alpha == 0) return;
  uint8_t expanded[kChunk * 3];
  for (int32_t i = 0; i < count; i += kChunk) {
    int32_t n = std::min(kChunk, count - i);
    ExpandMask(expanded, mask + 3 * i, n);
    BlendBytesMaskedAlpha(target + 3 * i, source + 3 * i, expanded, n * 3, alpha);
  }
}

void ComposeMaskedText(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count) {
  uint8_t expanded[kChunk * 3];
  for (int32_t i = 0; i < count; i += kChunk) {
    int32_t n = std::min(kChunk, count - i);
    ExpandMask(expanded, mask + 3 * i, n);
    BlendBytesText(target + 3 * i, source + 3 * i, expanded, n * 3);
  }
}

void ComposeMaskedTextAlpha(uint8_t* target, const uint8_t* source, const uint8_t* mask,
                            int32_t count, uint32_t alpha) {
  uint8_t expanded[kChunk * 3];
  for (int32_t i = 0; i < count; i += kChunk) {
    int32_t n = std::min(kChunk, count - i);
    ExpandMask(expanded, mask + 3 * i, n);
    BlendBytesTextAlpha(target + 3 * i, source + 3 * i, expanded, n * 3, alpha);
  }
}

void ComposeIndexed(uint8_t* target, const uint8_t* indexes, const PaletteEntry* palette,
                    int32_t count, int32_t key, int32_t alpha) {
  const bool blend = alpha >= 0 && alpha < 255;
  const uint32_t a = blend ? static_cast<uint32_t>(alpha) : 255, keep = 255 - a;
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t index = indexes[i];
    if (index == key) continue;
    const PaletteEntry& c = palette[index];
    uint8_t* d = target + 3 * i;
    if (!blend) {
      d[0] = c.blue;
      d[1] = c.green;
      d[2] = c.red;
    } else {
      d[0] = static_cast<uint8_t>(ExactDiv255(c.blue * a) + ExactDiv255(d[0] * keep));
      d[1] = static_cast<uint8_t>(ExactDiv255(c.green * a) + ExactDiv255(d[1] * keep));
      d[2] = static_cast<uint8_t>(ExactDiv255(c.red * a) + ExactDiv255(d[2] * keep));
    }
  }
}

}  // namespace tarv
