#include "graphics/bmp_decoder.h"

#include <algorithm>

namespace tarv {

DibResult DecodeBmp(std::span<const uint8_t> file, Surface& out) {
  constexpr size_t kFileHeaderSize = 14;
  if (file.size() < kFileHeaderSize) return DibResult::Truncated;
  DibHeader header;
  DibResult result = ReadDibHeader(file.subspan(kFileHeaderSize), header);
  if (result != DibResult::Ok) return result;

  const uint64_t palette_start = kFileHeaderSize + uint64_t{header.paletteOffset};
  const uint64_t palette_end =
      palette_start + uint64_t{header.paletteEntries} * header.paletteEntrySize;
  const uint64_t pixel_offset = ReadLe32(file.data() + 10);
  // Some writers leave a gap after the colour table; others write an offset
  // that points into the table. Only the first kind is believed.
  const uint64_t pixel_start =
      (pixel_offset >= palette_end && pixel_offset <= file.size()) ? pixel_offset : palette_end;
  if (palette_start > file.size() || pixel_start > file.size()) return DibResult::Truncated;

  const uint64_t palette_bytes = std::min<uint64_t>(palette_end, file.size()) - palette_start;
  return DecodeDibPixels(header, file.subspan(palette_start, palette_bytes),
                         file.subspan(pixel_start), out);
}

}  // namespace tarv
