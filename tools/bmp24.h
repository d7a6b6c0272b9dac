// The BMP files the author tools turn into SPB pictures and back: 24 bits
// per pixel, uncompressed.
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
// A 24-bit BMP file of the picture, rows bottom-up.
std::vector<uint8_t> WriteBmp24(const Surface& picture);

}  // namespace tarv::tools
