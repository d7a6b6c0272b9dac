// PNG pictures, decoded with libpng.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/codec_result.h"
#include "graphics/surface.h"

namespace tarv {

// Decodes a PNG file's bytes into a 24-bit surface (pixel fields only).
// Transparent pixels are laid on black, unless `alpha_to_mask` is set and the
// picture has an alpha channel (or a transparent colour): then every one of
// its `cell_count` cells (equal strips side by side) becomes the colour strip
// followed by its mask strip, mask = 255 - alpha, the layout of mode alpha.
[[nodiscard]] CodecResult DecodePng(std::span<const uint8_t> bytes, Surface& out,
                                    bool alpha_to_mask = false, int32_t cell_count = 1);

}  // namespace tarv
