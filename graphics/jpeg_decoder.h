// JPEG pictures, decoded with libjpeg-turbo.
#pragma once

#include <cstdint>
#include <span>

#include "graphics/codec_result.h"
#include "graphics/surface.h"

namespace tarv {

// Decodes a JPEG file's bytes into a 24-bit surface of the picture's pixel
// size (pixel fields only). Greyscale pictures come out grey; damaged data
// after a valid start gives what the decoder recovers.
[[nodiscard]] CodecResult DecodeJpeg(std::span<const uint8_t> bytes, Surface& out);

}  // namespace tarv
