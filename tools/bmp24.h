// The BMP files the author tools turn into SPB pictures: 24 bits per
// pixel, uncompressed. (Decoded SPB pictures are written with EncodeBmp.)
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "graphics/surface.h"

namespace tarv::tools {

// The picture of a 24-bit uncompressed BMP (rows stored either way up);
// none for any other file, or one whose pixels are cut short.
std::optional<Surface> ReadBmp24(std::span<const uint8_t> file);

}  // namespace tarv::tools
