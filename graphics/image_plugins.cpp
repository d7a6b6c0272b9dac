/*
 * Hands picture decoding to an external library and converts what it returns into a surface.
 * FindImagePlugin chooses the library by extension; the two loaders then differ only in the source
 * buffer, length and flag they give CallGetPicture. TakePicture reads the returned header and
 * pixels through the DIB decoder while PluginBlocks still holds both blocks.
 */
#include "graphics/image_plugins.h"

#include <cstdlib>
#include <vector>

#include "graphics/dib_decoder.h"
#include "graphics/picture_archive.h"

namespace tarv {
namespace {

using ProgressCallback = int (*)(int, int, long);
using GetPictureFunction = int (*)(char* source, long length_or_offset, unsigned int flag,
                                   void** info, void** pixels, ProgressCallback progress,
                                   long user_data);

int NoProgress(int /*done*/, int /*total*/, long /*user_data*/) {
  return 0;
}

// Frees the plug-in's two blocks on every path.
struct PluginBlocks {
  void* info = nullptr;
  void* pixels = nullptr;
  ~PluginBlocks() {
    std::free(info);
    std::free(pixels);
  }
};

// The plug-in's blocks are trusted to be as large as their header says: a
// plug-in runs inside the engine anyway.
bool TakePicture(const PluginBlocks& blocks, Surface& picture) {
  if (!blocks.info || !blocks.pixels) return false;
  const uint8_t* info = static_cast<const uint8_t*>(blocks.info);
  uint32_t header_size = ReadLe32(info);
  if (header_size != 12 && header_size != 40 && header_size != 52 && header_size != 56 &&
      header_size != 108 && header_size != 124) {
    // A size that is none of the known header sizes is read as the 40-byte header.
    header_size = 40;
  }
  DibHeader header;
  if (ReadDibHeader(std::span(info, header_size + 16), header) != DibResult::Ok) return false;
  // The colour table is cut to what the depth can index: a 4-bit picture claiming 300 entries of 4
  // bytes gets 16 * 4 = 64 bytes, and above 8 bits there is no table.
  const size_t table_entries = header.bitCount <= 8 ? (size_t{1} << header.bitCount) : 0;
  const size_t palette_bytes =
      std::min<size_t>(header.paletteEntries, table_entries) * header.paletteEntrySize;
  size_t pixel_bytes = static_cast<size_t>(StrideFor(header.width, header.bitCount)) *
                       static_cast<size_t>(header.height);
  // Run-length data has no fixed row size, so its length comes from the image size field at byte
  // 20, which the 12-byte header does not have.
  if (header.compression == kDibRle8 || header.compression == kDibRle4) {
    pixel_bytes = header_size >= 40 ? ReadLe32(info + 20) : 0;
  }
  const uint8_t* pixels = static_cast<const uint8_t*>(blocks.pixels);
  return DecodeDibPixels(header, std::span(info + header.paletteOffset, palette_bytes),
                         std::span(pixels, pixel_bytes), picture) == DibResult::Ok;
}

bool CallGetPicture(EngineState& state, std::string_view library, char* source, long length,
                    unsigned int flag, Surface& picture) {
  auto get_picture =
      reinterpret_cast<GetPictureFunction>(FindPluginFunction(state, library, "GetPicture"));
  if (!get_picture) return false;
  PluginBlocks blocks;
  if (get_picture(source, length, flag, &blocks.info, &blocks.pixels, NoProgress, 0) != 0) {
    return false;
  }
  return TakePicture(blocks, picture);
}

}  // namespace

// A registration is "library|extension", split at the first bar, and one without a bar is skipped.
// Only A to Z are folded, so "PNG" matches "png" while other bytes must be equal.
std::optional<std::string> FindImagePlugin(const GraphicsState& graphics,
                                           std::string_view extension) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return out;
  };
  const std::string wanted = lower(extension);
  for (const std::string& registration : graphics.imagePlugins) {
    const size_t bar = registration.find('|');
    if (bar == std::string::npos) continue;
    if (lower(std::string_view(registration).substr(bar + 1)) == wanted) {
      return registration.substr(0, bar);
    }
  }
  return std::nullopt;
}

bool LoadSusieFile(EngineState& state, Surface& picture, const std::string& path,
                   std::string_view library) {
  // The call takes a writable, zero-terminated char pointer, so the path is copied.
  std::vector<char> name(path.begin(), path.end());
  name.push_back('\0');
  return CallGetPicture(state, library, name.data(), 0, 0, picture);
}

bool LoadSusieFromMemory(EngineState& state, Surface& picture, std::span<const uint8_t> bytes,
                         std::string_view library) {
  std::vector<char> copy(bytes.begin(), bytes.end());
  // An empty vector may give a null pointer; the extra byte avoids that, while the length passed
  // on stays 0.
  if (copy.empty()) copy.push_back('\0');
  return CallGetPicture(state, library, copy.data(), static_cast<long>(bytes.size()), 1, picture);
}

}  // namespace tarv
