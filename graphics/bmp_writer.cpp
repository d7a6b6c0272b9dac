/*
 * Turns a surface into the bytes of a BMP file and replaces files on disk in one step. The file is
 * built whole in memory, written to a temporary neighbour, flushed, and only then renamed over the
 * target. Header fields are emitted byte by byte, low byte first, so the host's byte order does
 * not matter.
 */
#include "graphics/bmp_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace tarv {
namespace {

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

bool WriteAll(int fd, const uint8_t* data, size_t size) {
  // write may accept only part of the bytes, so the rest is offered again from where it stopped.
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeBmp(const Surface& surface) {
  std::vector<uint8_t> out;
  if (surface.Empty()) return out;
  const bool paletted = surface.bitsPerPixel == 8;
  uint32_t table_entries = 0;
  if (paletted) table_entries = surface.coloursUsed != 0 ? surface.coloursUsed : 256;
  // Keeps the table loop inside the palette when the surface claims more colours than it holds.
  if (table_entries > surface.palette.size())
    table_entries = static_cast<uint32_t>(surface.palette.size());
  // 14 bytes of file header and 40 of info header come first: 256 table entries put the pixels at
  // 54 + 1024 = 1078.
  const uint32_t pixel_offset = 54 + table_entries * 4;
  const uint32_t pixel_bytes = static_cast<uint32_t>(surface.stride) * surface.height;
  out.reserve(pixel_offset + pixel_bytes);

  out.push_back('B');
  out.push_back('M');
  PutLe32(out, pixel_offset + pixel_bytes);
  PutLe32(out, 0);  // reserved
  PutLe32(out, pixel_offset);

  PutLe32(out, 40);
  PutLe32(out, static_cast<uint32_t>(surface.width));
  PutLe32(out, static_cast<uint32_t>(surface.height));
  PutLe16(out, 1);
  PutLe16(out, static_cast<uint32_t>(surface.bitsPerPixel));
  PutLe32(out, 0);  // compression
  PutLe32(out, 0);  // image size
  PutLe32(out, 0);  // horizontal resolution
  PutLe32(out, 0);  // vertical resolution
  PutLe32(out, paletted ? surface.coloursUsed : 0);
  PutLe32(out, 0);  // colours important

  for (uint32_t i = 0; i < table_entries; ++i) {
    const PaletteEntry& e = surface.palette[i];
    out.insert(out.end(), {e.blue, e.green, e.red, 0});
  }
  out.insert(out.end(), surface.pixels.begin(), surface.pixels.begin() + pixel_bytes);
  return out;
}

bool ReplaceFileWith(const std::string& path, std::span<const uint8_t> bytes) {
  // The same folder normally means the same file system, which rename needs.
  const std::string temp = path + ".writing";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  // close stands first in the expression so that the descriptor is released even after a failed
  // write.
  ok = (::close(fd) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

SaveBmpResult SaveBmp(const Surface& surface, const std::string& path) {
  std::vector<uint8_t> bytes = EncodeBmp(surface);
  if (bytes.empty()) return SaveBmpResult::EmptySurface;
  return ReplaceFileWith(path, bytes) ? SaveBmpResult::Ok : SaveBmpResult::CannotWrite;
}

}  // namespace tarv
