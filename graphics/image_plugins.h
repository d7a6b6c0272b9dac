// Image plug-ins: libraries registered with spi for a file extension that
// decode pictures through "GetPicture", the Susie image plug-in call:
//   int GetPicture(char* source, long length_or_offset, unsigned int flag,
//                  void** info, void** pixels, int (*progress)(int, int, long),
//                  long user_data)
// flag 0: `source` is a file name and the second argument an offset in it;
// flag 1: `source` is the file's bytes and the second argument their count.
// 0 means success; then `info` holds a BMP info header and its colour
// table, `pixels` the rows. On this platform both blocks come from malloc
// and the engine frees them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "graphics/surface.h"

namespace tarv {

// The library of the first registration for that extension (compared
// without regard to letter case); none when no plug-in reads it.
std::optional<std::string> FindImagePlugin(const GraphicsState& graphics,
                                           std::string_view extension);

// Decodes a file through the plug-in into `picture` (pixel fields only).
// False when the library or its function is missing or the call fails.
[[nodiscard]] bool LoadSusieFile(EngineState& state, Surface& picture, const std::string& path,
                                 std::string_view library);
// The same for a file's bytes in memory.
[[nodiscard]] bool LoadSusieFromMemory(EngineState& state, Surface& picture,
                                       std::span<const uint8_t> bytes, std::string_view library);

}  // namespace tarv
