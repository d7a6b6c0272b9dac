// Fast forms of the pixel rules for the cases that dominate composition:
// opaque and translucent copies, colour keys and masks of 24-bit pictures.
// Each gives exactly the bytes ApplyPixelRule gives (every product
// floor(a * b / 255), truncated on its own); T(a, b) below is that product.
#pragma once

#include <cstdint>

#include "graphics/transparency.h"

namespace tarv {

// d = T(s, A) + T(d, 255 - A)
void ComposeCopyAlpha(uint8_t* target, const uint8_t* source, int32_t count, uint32_t alpha);
// d = s where the source pixel is not `key` (blue | green << 8 | red << 16)
void ComposeKeyed(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key);
// d = T(s, A) + T(d, 255 - A) where the source pixel is not `key`
void ComposeKeyedAlpha(uint8_t* target, const uint8_t* source, int32_t count, uint32_t key,
                       uint32_t alpha);
// d = T(s, 255 - m) + T(d, m), m the blue byte of the mask pixel
void ComposeMasked(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count);
// e = T(255 - m, A); d = T(s, e) + T(d, 255 - e)
void ComposeMaskedAlpha(uint8_t* target, const uint8_t* source, const uint8_t* mask, int32_t count,
                        uint32_t alpha);

// Lays one row by the rule (the arguments of ApplyPixelRule): through the
// fast forms where there is one, through ApplyPixelRule otherwise.
void ComposeRow(const PixelRule& rule, uint8_t* target, const uint8_t* source, const uint8_t* mask,
                int32_t count);

}  // namespace tarv
