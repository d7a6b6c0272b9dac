// GIF pictures, decoded with giflib: the first image on the logical screen.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/codec_result.h"
#include "graphics/surface.h"

namespace tarv {

// Decodes a GIF file's bytes into a 24-bit surface of the logical screen's
// size (pixel fields only): the first image at its place, through its own
// colour table or the global one; transparent and uncovered pixels black.
[[nodiscard]] CodecResult DecodeGif(std::span<const uint8_t> bytes, Surface& out);

}  // namespace tarv
