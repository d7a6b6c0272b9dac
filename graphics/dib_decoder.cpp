/*
 * Reads device-independent bitmaps in two steps. ReadDibHeader checks the header and settles size,
 * depth, channel masks and the palette's place; the caller then cuts out the palette and pixel
 * bytes, and DecodeDibPixels creates the surface and fills it. The second step relies on a header
 * the first accepted, since it divides by the bit count and palette entry size without checking
 * them. Run-length data goes to DecodeDibRle, other rows go through ConvertRow.
 */
#include "graphics/dib_decoder.h"

#include <algorithm>
#include <bit>

namespace tarv {
namespace {

// Header sizes whose bytes 40..55 are colour masks (the later Windows
// headers); the OS/2 headers of 16 to 64 bytes carry other fields there.
bool HeaderCarriesMasks(uint32_t size) {
  return size == 52 || size == 56 || size >= 108;
}
// The sizes 40, 52 and 56 fall in the same range but belong to Windows headers, so they are taken
// out.
bool IsOs2Header(uint32_t size) {
  return size >= 16 && size <= 64 && size != 40 && size != 52 && size != 56;
}

// One colour channel of a bit-field pixel, scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  // Bits are counted from the lowest to the highest set bit. For 0x03E0 there are 5 zeros below
  // and 22 above, so shift = 5 and bits = 32 - 22 - 5 = 5. An empty mask leaves bits at 0, and
  // Extract then returns 0.
  explicit Channel(uint32_t m) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    bits = 32 - std::countl_zero(m) - shift;
  }
  uint8_t Extract(uint32_t pixel) const {
    if (bits == 0) return 0;
    const uint32_t value = (pixel & mask) >> shift;
    // Wide channels keep their top 8 bits. Narrow ones are scaled with rounding so that the
    // maximum reaches 255: for 5 bits, 16 becomes (16 * 255 + 15) / 31 = 132 and 31 becomes 255.
    if (bits >= 8) return static_cast<uint8_t>(value >> (bits - 8));
    const uint32_t max = (1u << bits) - 1;
    return static_cast<uint8_t>((value * 255 + max / 2) / max);
  }
};

void ConvertRow(const DibHeader& h, const uint8_t* src, size_t available, uint8_t* dst,
                const Channel* channels) {
  const int32_t w = h.width;
  const size_t bits = h.bitCount;
  // A cut-off row yields only its complete pixels: 10 bytes at 24 bits give 80 / 24 = 3. Later
  // pixels in dst aren't touched.
  const size_t pixel_count = std::min<size_t>(static_cast<size_t>(w), available * 8 / bits);
  switch (h.bitCount) {
    case 1:
      for (size_t x = 0; x < pixel_count; ++x) dst[x] = (src[x / 8] >> (7 - x % 8)) & 1;
      break;
    case 4:
      for (size_t x = 0; x < pixel_count; ++x) {
        // The left pixel of each pair is in the high four bits.
        dst[x] = (x % 2 == 0) ? (src[x / 2] >> 4) : (src[x / 2] & 0x0F);
      }
      break;
    case 8:
      std::copy_n(src, pixel_count, dst);
      break;
    case 24:
      std::copy_n(src, pixel_count * 3, dst);
      break;
    case 16:
    case 32:
      for (size_t x = 0; x < pixel_count; ++x) {
        const uint32_t pixel = h.bitCount == 16 ? ReadLe16(src + x * 2) : ReadLe32(src + x * 4);
        // The channels come in the order red, green, blue, while the surface stores blue first.
        dst[x * 3 + 0] = channels[2].Extract(pixel);
        dst[x * 3 + 1] = channels[1].Extract(pixel);
        dst[x * 3 + 2] = channels[0].Extract(pixel);
      }
      break;
  }
}

}  // namespace

const char* DibResultText(DibResult result) {
  switch (result) {
    case DibResult::Ok:
      return "ok";
    case DibResult::Truncated:
      return "the picture data ends early";
    case DibResult::BadHeader:
      return "malformed bitmap header";
    case DibResult::UnsupportedDepth:
      return "unsupported bit count";
    case DibResult::UnsupportedCompression:
      return "unsupported compression";
    case DibResult::TooLarge:
      return "picture too large";
  }
  // Reached only by a value outside the enum.
  return "?";
}

DibResult ReadDibHeader(std::span<const uint8_t> bytes, DibHeader& h) {
  // Clears fields from an earlier use. After a failure the header may be partly filled, so its
  // contents count only with Ok.
  h = DibHeader{};
  if (bytes.size() < 4) return DibResult::Truncated;
  const uint8_t* p = bytes.data();
  h.headerSize = ReadLe32(p);
  const bool core = h.headerSize == 12;
  if (!core && !(h.headerSize >= 16 && h.headerSize <= 64) && h.headerSize != 108 &&
      h.headerSize != 124) {
    return DibResult::BadHeader;
  }
  if (bytes.size() < h.headerSize) return DibResult::Truncated;

  int64_t height = 0;
  if (core) {
    // Size fields are unsigned 16-bit in this header, so such a picture can't be top-down.
    h.width = ReadLe16(p + 4);
    height = ReadLe16(p + 6);
    h.bitCount = ReadLe16(p + 10);
    h.paletteEntrySize = 3;
  } else {
    // Fields a short OS/2 header leaves out read as zero.
    uint8_t fields[56] = {};
    std::copy_n(p, std::min<uint32_t>(h.headerSize, sizeof fields), fields);
    h.width = static_cast<int32_t>(ReadLe32(fields + 4));
    // Held in 64 bits so that negating the lowest 32-bit value, -2147483648, can't overflow.
    height = static_cast<int32_t>(ReadLe32(fields + 8));
    h.bitCount = ReadLe16(fields + 14);
    h.compression = ReadLe32(fields + 16);
    h.coloursUsed = ReadLe32(fields + 32);
    if (HeaderCarriesMasks(h.headerSize)) {
      h.redMask = ReadLe32(fields + 40);
      h.greenMask = ReadLe32(fields + 44);
      h.blueMask = ReadLe32(fields + 48);
    }
  }
  h.paletteOffset = h.headerSize;
  if (height < 0) {
    h.topDown = true;
    height = -height;
  }
  if (h.width < 1 || height < 1) return DibResult::BadHeader;
  if (h.width > kMaxSurfaceDimension || height > kMaxSurfaceDimension) return DibResult::TooLarge;
  h.height = static_cast<int32_t>(height);

  switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      break;
    default:
      return DibResult::UnsupportedDepth;
  }
  switch (h.compression) {
    case kDibRgb:
      break;
    case kDibRle8:
    case kDibRle4:
      if (h.bitCount != (h.compression == kDibRle8 ? 8 : 4)) {
        return DibResult::UnsupportedCompression;
      }
      if (h.topDown) return DibResult::BadHeader;
      break;
    case kDibBitfields:
    case kDibAlphaBitfields:
      // OS/2 uses these numbers for Huffman and RLE24 data.
      if (IsOs2Header(h.headerSize) || (h.bitCount != 16 && h.bitCount != 32)) {
        return DibResult::UnsupportedCompression;
      }
      // Only the 40-byte header gets here. Its masks follow it, 12 or 16 bytes long, which moves
      // the palette to offset 52 or 56. A fourth mask is skipped, not read.
      if (!HeaderCarriesMasks(h.headerSize)) {
        const uint32_t mask_bytes = h.compression == kDibBitfields ? 12 : 16;
        if (bytes.size() < h.headerSize + mask_bytes) return DibResult::Truncated;
        h.redMask = ReadLe32(p + h.headerSize);
        h.greenMask = ReadLe32(p + h.headerSize + 4);
        h.blueMask = ReadLe32(p + h.headerSize + 8);
        h.paletteOffset += mask_bytes;
      }
      break;
    default:
      return DibResult::UnsupportedCompression;
  }
  if (h.compression == kDibRgb && h.bitCount == 16) {
    // Uncompressed pictures use fixed layouts, 5 bits per channel here, and these replace any
    // masks read from a longer header.
    h.redMask = 0x7C00, h.greenMask = 0x03E0, h.blueMask = 0x001F;
  } else if (h.compression == kDibRgb && h.bitCount == 32) {
    h.redMask = 0xFF0000, h.greenMask = 0x00FF00, h.blueMask = 0x0000FF;
  }
  if (h.bitCount <= 8) {
    // Zero means a full table, 16 entries at 4 bits. A count larger than the depth allows is kept,
    // because it tells where the pixels begin.
    h.paletteEntries = h.coloursUsed != 0 ? h.coloursUsed : (1u << h.bitCount);
  } else {
    h.paletteEntries = h.coloursUsed;  // an optional table, skipped
  }
  return DibResult::Ok;
}

DibResult DecodeDibPixels(const DibHeader& h, std::span<const uint8_t> palette,
                          std::span<const uint8_t> pixels, Surface& out) {
  const bool rle = h.compression == kDibRle8 || h.compression == kDibRle4;
  const size_t src_stride = static_cast<size_t>(StrideFor(h.width, h.bitCount));
  const size_t needed = src_stride * static_cast<size_t>(h.height);
  // Adding the stride on the left avoids unsigned wrap-around. With 10 rows of 12 bytes, 108 bytes
  // pass and 107 fail.
  if (!rle && pixels.size() + src_stride < needed) return DibResult::Truncated;

  const int32_t depth = h.bitCount <= 8 ? 8 : 24;
  switch (CreateSurface(out, h.width, h.height, depth)) {
    case SurfaceResult::Ok:
      break;
    case SurfaceResult::BadSize:
      return DibResult::BadHeader;
    case SurfaceResult::TooLarge:
      return DibResult::TooLarge;
  }
  if (depth == 8) {
    const uint32_t table_size = 1u << h.bitCount;
    // The smallest of the declared count, what the depth can index and what the bytes hold. A
    // 4-bit picture declaring 300 colours but bringing 40 bytes of 4-byte entries loads 10.
    const size_t entries =
        std::min<size_t>({h.paletteEntries, table_size, palette.size() / h.paletteEntrySize});
    for (size_t i = 0; i < entries; ++i) {
      const uint8_t* e = palette.data() + i * h.paletteEntrySize;
      out.palette[i] = PaletteEntry{e[0], e[1], e[2], 0};
    }
    out.coloursUsed = std::min(h.coloursUsed != 0 ? h.coloursUsed : table_size, table_size);
    // An 8-bit picture that declares no count keeps 0 instead of 256.
    if (h.bitCount == 8 && h.coloursUsed == 0) out.coloursUsed = 0;
  }

  if (rle) {
    DecodeDibRle(h, pixels, out);
    return DibResult::Ok;
  }
  const Channel channels[3] = {Channel(h.redMask), Channel(h.greenMask), Channel(h.blueMask)};
  for (int32_t i = 0; i < h.height; ++i) {
    const size_t offset = static_cast<size_t>(i) * src_stride;
    // The last row may be missing entirely; stopping here also keeps the subtraction below from
    // wrapping.
    if (offset >= pixels.size()) break;
    // Row 0 in memory is the bottom of the picture. Bottom-up files match that; in a top-down file
    // of 10 rows the first stored row goes to memory row 9.
    const int32_t memory_row = h.topDown ? h.height - 1 - i : i;
    uint8_t* dst = out.pixels.data() + static_cast<size_t>(memory_row) * out.stride;
    ConvertRow(h, pixels.data() + offset, std::min(src_stride, pixels.size() - offset), dst,
               channels);
  }
  return DibResult::Ok;
}

}  // namespace tarv
