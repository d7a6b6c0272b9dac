// Row kernels of the sprite blit: each draws `count` pixels of a source row
// onto a 24-bit target row (bytes blue, green, red) by one transparency rule.
// T(a, b) below is floor(a * b / 255); every result is byte-exact with the
// multiplication table. `mask` points at the mask pixels of the same row
// (the mask value is their blue byte); `alpha` is 0..255.
#pragma once

#include <cstdint>

namespace tarv {

struct PaletteEntry;

// d = s
void ComposeCopy(uint8_t* target, const uint8_t* source, int32_t count);
// d = T(s, A) + T(d, 255 - A)
void ComposeCopyAlpha(uint8_t* target, const uint8_t* source, int32_t count, uint32_t alpha);
// d = s where the source pixel is not `key` (0xRRGGBB)
void ComposeKeyed(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key);
// d = T(s, A) + T(d, 255 - A) where the source pixel is not `key`
void ComposeKeyedAlpha(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key,
                       uint32_t alpha);
// d = T(s, 255 - m) + T(d, m)
void ComposeMasked(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count);
// e = T(255 - m, A); d = T(s, e) + T(d, 255 - e)
void ComposeMaskedAlpha(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count,
                        uint32_t alpha);
// Text pictures: d = min(255, s + T(d, m))
void ComposeMaskedText(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count);
// Text pictures with alpha: d = min(255, T(d, m) + T(s, A))
void ComposeMaskedTextAlpha(uint8_t* target, const uint8_t* source, const uint8_t* mask,
                            int32_t count, uint32_t alpha);
// 8-bit sources through a 256-entry palette; pixels whose index is `key`
// (when key >= 0) are left out; alpha < 0 draws opaque.
void ComposeIndexed(uint8_t* target, const uint8_t* indexes, const PaletteEntry* palette,
                    int32_t count, int32_t key, int32_t alpha);

}  // namespace tarv
