// Device-independent bitmaps as BMP files and image plug-ins hand them over:
// an info header (any of the sizes writers use), a colour table and pixel
// rows. Every depth comes out as a surface the engine draws: 1-, 4- and
// 8-bit pictures as 8 bits with the same palette indices, 16-, 24- and
// 32-bit pictures as 24 bits.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/surface.h"

namespace tarv {

enum class DibResult {
  Ok,
  Truncated,               // the bytes end before the header or the pixels do
  BadHeader,               // an unknown header size, a zero size, top-down RLE
  UnsupportedDepth,        // a bit count other than 1, 4, 8, 16, 24, 32
  UnsupportedCompression,  // JPEG, PNG or OS/2 Huffman data, or RLE at a wrong depth
  TooLarge,                // larger than a surface may be
};

// A short English reason, for tests and tools.
const char* DibResultText(DibResult result);

inline constexpr uint32_t kDibRgb = 0;
inline constexpr uint32_t kDibRle8 = 1;
inline constexpr uint32_t kDibRle4 = 2;
inline constexpr uint32_t kDibBitfields = 3;
inline constexpr uint32_t kDibAlphaBitfields = 6;

struct DibHeader {
  uint32_t headerSize = 0;
  int32_t width = 0;
  int32_t height = 0;  // always positive
  bool topDown = false;
  uint16_t bitCount = 0;
  uint32_t compression = kDibRgb;
  uint32_t coloursUsed = 0;
  uint32_t redMask = 0, greenMask = 0, blueMask = 0;
  // Where the colour table starts, counted from the start of the header
  // (after bit-field masks that follow a 40-byte header).
  uint32_t paletteOffset = 0;
  uint32_t paletteEntrySize = 4;  // 3 in the oldest (12-byte) header
  uint32_t paletteEntries = 0;    // colour entries stored before the pixels
};

// Reads and checks the info header at the start of `bytes`.
[[nodiscard]] DibResult ReadDibHeader(std::span<const uint8_t> bytes, DibHeader& header);

// Decodes the pixels into `out` (its pixel fields and `coloursUsed`; the
// drawing attributes stay). `palette` holds the colour entries, `pixels` the
// rows as stored (RLE data for RLE pictures). Uncompressed rows may lack at
// most their last row's worth of bytes (missing bytes stay black); RLE data
// that ends early keeps what it coded.
[[nodiscard]] DibResult DecodeDibPixels(const DibHeader& header, std::span<const uint8_t> palette,
                                        std::span<const uint8_t> pixels, Surface& out);

// RLE8 and RLE4 data into an 8-bit surface of the header's size.
void DecodeDibRle(const DibHeader& header, std::span<const uint8_t> data, Surface& out);

inline uint16_t ReadLe16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace tarv
