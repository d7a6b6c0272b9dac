// Cursor and icon files (.cur, .ico): the first picture, with its hot spot,
// as a picture for the mouse pointer.
#pragma once

#include <cstdint>
#include <span>

#include "shell/platform/pointer_picture.h"

namespace tarv {

// Decodes the first entry of a cursor or icon file: a bitmap whose colour
// rows are followed by a one-bit mask (set bits are transparent), or 32-bit
// rows with their own alpha. False for anything else (PNG entries included).
[[nodiscard]] bool DecodeCursor(std::span<const uint8_t> file, shell::PointerPicture& out);

}  // namespace tarv
