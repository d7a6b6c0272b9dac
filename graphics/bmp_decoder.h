// BMP files: a 14-byte file header, then a device-independent bitmap.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/dib_decoder.h"
#include "graphics/surface.h"

namespace tarv {

// Decodes a whole BMP file into `out` (pixel fields only). The "BM"
// signature is not checked. The pixels are read at the header's pixel-data
// offset when it points past the colour table, else right after the table.
[[nodiscard]] DibResult DecodeBmp(std::span<const uint8_t> file, Surface& out);

}  // namespace tarv
