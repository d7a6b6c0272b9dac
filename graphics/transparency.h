// The pixel rules of the transparency modes: how one row of a source
// picture is laid onto a 24-bit target row. Composition cuts the rows to
// the clip rectangle and calls ApplyPixelRule for each of them.
//
// With s a source byte (blue, green and red alike; an 8-bit picture's byte
// is its palette entry's), d the target byte, m the mask value, A the
// surface's alpha when set and T the MulTable:
//   copy                    d = s                  | T(s, A) + T(d, 255 - A)
//   leftup, rightup, key    as copy where the pixel is not the key; else d stays
//   alpha                   T(s, 255 - m) + T(d, m) | e = T(255 - m, A): T(s, e) + T(d, 255 - e)
//   alpha of a text picture min(255, s + T(d, m))   | min(255, T(d, m) + T(s, A))
#pragma once

#include <cstdint>

#include "graphics/surface.h"

namespace tarv {

enum class PixelRuleKind : uint8_t {
  NotDrawn,  // an 8-bit picture in mode alpha, or an unexpected palette or depth
  Copy,
  Keyed,     // leftup, rightup and colour key
  Mask,      // mode alpha
  TextMask,  // mode alpha of a text picture
};

struct PixelRule {
  PixelRuleKind kind = PixelRuleKind::NotDrawn;
  bool withAlpha = false;  // the surface's alpha is set
  uint8_t alpha = 255;
  bool paletted = false;  // source bytes are palette indices
  const PaletteEntry* palette = nullptr;
  // The key: blue, green, red for 24-bit pictures; an index for 8-bit ones
  // (keyIndexValid false when the index can match no pixel).
  uint8_t keyBlue = 0, keyGreen = 0, keyRed = 0;
  uint8_t keyIndex = 0;
  bool keyIndexValid = true;
};

// The rule a surface is drawn by: its mode, alpha, text flag, depth and key
// (leftup: the top-left pixel of the whole picture; rightup: its top-right
// pixel; colour key: the tag's colour or palette index).
PixelRule PixelRuleFor(const Surface& source);

// Lays `count` source pixels onto `target` (24-bit). `source` points at the
// first source pixel (3 bytes each, or 1 index for 8-bit pictures); for
// Mask and TextMask `mask` points at the matching mask pixels (24-bit, the
// blue byte is the mask value), otherwise it is unused.
void ApplyPixelRule(const PixelRule& rule, uint8_t* target, const uint8_t* source,
                    const uint8_t* mask, int32_t count);

}  // namespace tarv
