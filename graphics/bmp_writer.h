// Writing surfaces as BMP files (screenshots, image utilities, save slots).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "graphics/surface.h"

namespace tarv {

// The BMP file of a surface: file header, 40-byte info header, for 8-bit
// pictures the colour table (colours used, or 256 entries when 0), then the
// rows bottom-up. Empty for an empty surface.
std::vector<uint8_t> EncodeBmp(const Surface& surface);

// Writes the bytes to a temporary file beside `path`, flushes it and renames
// it over `path`; false (and `path` untouched) when any step fails.
[[nodiscard]] bool ReplaceFileWith(const std::string& path, std::span<const uint8_t> bytes);

enum class SaveBmpResult { Ok, EmptySurface, CannotWrite };

// Writes EncodeBmp's bytes to `path` through a temporary file beside it that
// is renamed over the target, so a failed or interrupted write leaves any
// earlier file whole.
[[nodiscard]] SaveBmpResult SaveBmp(const Surface& surface, const std::string& path);

}  // namespace tarv
