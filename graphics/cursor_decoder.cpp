/*
 * Turns the first picture of a cursor or icon file into top-down BGRA pixels. The directory leads
 * to the bitmap, the DIB decoder reads its header and colours, and the last loop adds alpha from
 * the one-bit mask or the picture's own fourth byte. Everything is checked before `out` is
 * written, so a false result leaves it untouched.
 */
#include "graphics/cursor_decoder.h"

#include "graphics/dib_decoder.h"

namespace tarv {
namespace {

constexpr size_t kDirectorySize = 6, kEntrySize = 16;
constexpr int32_t kMaxPointerSide = 256;

}  // namespace

bool DecodeCursor(std::span<const uint8_t> file, shell::PointerPicture& out) {
  if (file.size() < kDirectorySize + kEntrySize) return false;
  const uint16_t kind = ReadLe16(file.data() + 2);
  // The second field tells the kinds apart: 1 is an icon, 2 a cursor.
  if (ReadLe16(file.data()) != 0 || (kind != 1 && kind != 2) || ReadLe16(file.data() + 4) == 0) {
    return false;
  }
  const uint8_t* entry = file.data() + kDirectorySize;
  const uint64_t offset = ReadLe32(entry + 12);
  if (offset >= file.size()) return false;
  const std::span<const uint8_t> image = file.subspan(offset);

  DibHeader header;
  if (ReadDibHeader(image, header) != DibResult::Ok) return false;
  // The header's height covers the colour rows and the mask rows.
  const int32_t w = header.width, h = header.height / 2;
  if (header.topDown || header.compression != kDibRgb || w < 1 || h < 1 || w > kMaxPointerSide ||
      h > kMaxPointerSide) {
    return false;
  }
  // A 32-pixel-high pointer stores 64. The halved value must be in the header before
  // DecodeDibPixels, or that would take mask rows for colours.
  header.height = h;
  const uint64_t palette_start = header.paletteOffset;
  const uint64_t colour_start =
      palette_start + uint64_t{header.paletteEntries} * header.paletteEntrySize;
  const uint64_t colour_bytes = uint64_t(StrideFor(w, header.bitCount)) * h;
  const uint64_t mask_stride = uint64_t(StrideFor(w, 1));
  const uint64_t mask_start = colour_start + colour_bytes;
  // The mask comes last, so this one check also covers the palette and colour ranges cut out
  // below.
  if (mask_start + mask_stride * h > image.size()) return false;

  Surface colours;
  if (DecodeDibPixels(header, image.subspan(palette_start, colour_start - palette_start),
                      image.subspan(colour_start, colour_bytes), colours) != DibResult::Ok) {
    return false;
  }
  bool own_alpha = false;
  if (header.bitCount == 32) {
    // If every alpha byte is zero, the mask decides instead; otherwise the pointer would be
    // invisible.
    for (uint64_t i = 3; i < colour_bytes; i += 4) own_alpha = own_alpha || image[colour_start + i];
  }
  out.width = w;
  out.height = h;
  // In icons these two fields hold other data, so the hot spot is set to the corner.
  out.hotX = kind == 2 ? ReadLe16(entry + 4) : 0;
  out.hotY = kind == 2 ? ReadLe16(entry + 6) : 0;
  out.bgra.assign(static_cast<size_t>(w) * h * 4, 0);
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = colours.Row(y);
    const size_t stored_row = static_cast<size_t>(h - 1 - y);  // both planes are bottom-up
    const uint8_t* mask = image.data() + mask_start + stored_row * mask_stride;
    const uint8_t* raw = image.data() + colour_start + stored_row * StrideFor(w, header.bitCount);
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* d = out.bgra.data() + (static_cast<size_t>(y) * w + x) * 4;
      static constexpr uint8_t kBlack[3] = {0, 0, 0};
      // An index beyond the palette gives black. Reading c[1] and c[2] relies on green and red
      // following blue in PaletteEntry.
      const uint8_t* c = colours.bitsPerPixel != 8         ? row + 3 * x
                         : row[x] < colours.palette.size() ? &colours.palette[row[x]].blue
                                                           : kBlack;
      d[0] = c[0], d[1] = c[1], d[2] = c[2];
      // The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted by 5.
      const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
      d[3] = own_alpha ? raw[4 * x + 3] : (transparent ? 0 : 255);
    }
  }
  return true;
}

}  // namespace tarv
