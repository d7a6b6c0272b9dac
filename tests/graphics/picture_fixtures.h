// Pictures made inside the tests: BMP files of every header form, PNG files
// (stored deflate, so any colour type and depth can be written exactly), and
// an engine whose working folder is a fresh temporary folder.
#pragma once

#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "graphics/surface.h"
#include "shell/headless/headless_platform.h"
#include "shell/platform/platform.h"

namespace tarv::testing {

struct BmpLayout {
  uint32_t headerSize = 40;
  int32_t width = 1;
  int32_t height = 1;  // negative: rows stored top-down
  uint16_t bitCount = 24;
  uint32_t compression = 0;
  uint32_t coloursUsed = 0;
  std::vector<uint8_t> palette;   // entries as stored (4 bytes, 3 for a 12-byte header)
  std::vector<uint32_t> masks;    // red, green, blue[, alpha]: inside the header when it is
                                  // 52 bytes or more, else after it
  std::vector<uint8_t> pixels;    // rows as stored
  uint32_t gapBeforePixels = 0;   // filler between the colour table and the pixels
  int64_t pixelOffsetField = -1;  // -1: the true offset
};

inline std::vector<uint8_t> BuildBmp(const BmpLayout& layout);

// Packs rows of pixel values (top row first) at `bits` per pixel into
// 4-byte aligned rows, stored bottom-up unless `top_down`.
inline std::vector<uint8_t> PackRows(const std::vector<std::vector<uint32_t>>& rows_from_top,
                                     int bits, bool top_down = false);

// Blue, green, red of a pixel of a 24-bit surface (row counted from the top).
struct Bgr {
  uint8_t b = 0, g = 0, r = 0;
  bool operator==(const Bgr&) const = default;
};
inline Bgr PixelOf(const Surface& s, int32_t x, int32_t y);
inline void SetPixel(Surface& s, int32_t x, int32_t y, Bgr colour);

// Blue, green, red of a colour 0xRRGGBB.
inline Bgr Split(uint32_t rgb) {
  return {static_cast<uint8_t>(rgb), static_cast<uint8_t>(rgb >> 8),
          static_cast<uint8_t>(rgb >> 16)};
}

// A 24-bit BMP file; colour(x, y) gives 0xRRGGBB.
template <typename F>
std::string Bmp(int32_t w, int32_t h, F colour) {
  std::vector<std::vector<uint32_t>> rows(h, std::vector<uint32_t>(w));
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) rows[y][x] = colour(x, y);
  }
  BmpLayout layout;
  layout.width = w;
  layout.height = h;
  layout.pixels = PackRows(rows, 24);
  std::vector<uint8_t> bytes = BuildBmp(layout);
  return std::string(bytes.begin(), bytes.end());
}

// A PNG file: `channels` samples per pixel of `depth` bits (rows from the top,
// samples already at that depth). Colour type as in the format (0 grey,
// 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA). Optional PLTE and tRNS chunks.
struct PngLayout {
  uint32_t width = 1, height = 1;
  uint8_t depth = 8;
  uint8_t colourType = 2;
  std::vector<std::vector<uint16_t>> rows;  // samples per row
  std::vector<uint8_t> palette;             // RGB triples
  std::vector<uint8_t> transparency;        // tRNS payload
};
inline std::vector<uint8_t> BuildPng(const PngLayout& layout);

// An engine on the headless platform, working in a fresh temporary folder
// that is removed afterwards.
class EngineInFolder {
 public:
  EngineInFolder();
  ~EngineInFolder();
  EngineState& state() { return state_; }
  const std::string& folder() const { return folder_; }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  std::string folder_;
  std::string previous_folder_;
  std::unique_ptr<shell::Platform> platform_;
  EngineState state_;
};

inline std::vector<uint8_t> ReadFixture(const std::string& name);  // from tests/graphics/data

namespace fixture_detail {
inline void Le16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(static_cast<uint8_t>(v));
  o.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Le32(std::vector<uint8_t>& o, uint32_t v) {
  Le16(o, v & 0xFFFF);
  Le16(o, v >> 16);
}
inline void Be32(std::vector<uint8_t>& o, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) o.push_back(static_cast<uint8_t>(v >> shift));
}
}  // namespace fixture_detail

inline std::vector<uint8_t> BuildBmp(const BmpLayout& layout) {
  using namespace fixture_detail;
  std::vector<uint8_t> info;
  if (layout.headerSize == 12) {
    Le32(info, 12);
    Le16(info, static_cast<uint32_t>(layout.width));
    Le16(info, static_cast<uint32_t>(layout.height));
    Le16(info, 1);
    Le16(info, layout.bitCount);
  } else {
    Le32(info, layout.headerSize);
    Le32(info, static_cast<uint32_t>(layout.width));
    Le32(info, static_cast<uint32_t>(layout.height));
    Le16(info, 1);
    Le16(info, layout.bitCount);
    Le32(info, layout.compression);
    Le32(info, static_cast<uint32_t>(layout.pixels.size()));
    Le32(info, 2835);
    Le32(info, 2835);
    Le32(info, layout.coloursUsed);
    Le32(info, 0);
    const bool masks_inside = layout.headerSize >= 52 && layout.headerSize != 64;
    if (masks_inside) {
      for (size_t i = 0; i < 4 && info.size() + 4 <= layout.headerSize; ++i) {
        Le32(info, i < layout.masks.size() ? layout.masks[i] : 0);
      }
    }
    info.resize(layout.headerSize, 0);
    if (!masks_inside) {
      for (uint32_t m : layout.masks) Le32(info, m);
    }
  }
  const uint32_t offset =
      static_cast<uint32_t>(14 + info.size() + layout.palette.size() + layout.gapBeforePixels);
  std::vector<uint8_t> file;
  file.push_back('B');
  file.push_back('M');
  Le32(file, offset + static_cast<uint32_t>(layout.pixels.size()));
  Le32(file, 0);
  Le32(file,
       layout.pixelOffsetField >= 0 ? static_cast<uint32_t>(layout.pixelOffsetField) : offset);
  file.insert(file.end(), info.begin(), info.end());
  file.insert(file.end(), layout.palette.begin(), layout.palette.end());
  file.insert(file.end(), layout.gapBeforePixels, 0xEE);
  file.insert(file.end(), layout.pixels.begin(), layout.pixels.end());
  return file;
}

inline std::vector<uint8_t> PackRows(const std::vector<std::vector<uint32_t>>& rows_from_top,
                                     int bits, bool top_down) {
  std::vector<uint8_t> out;
  const size_t height = rows_from_top.size();
  for (size_t i = 0; i < height; ++i) {
    const std::vector<uint32_t>& row = rows_from_top[top_down ? i : height - 1 - i];
    std::vector<uint8_t> bytes;
    uint32_t acc = 0;
    int filled = 0;
    for (uint32_t v : row) {
      if (bits >= 8) {
        for (int b = 0; b < bits; b += 8) bytes.push_back(static_cast<uint8_t>(v >> b));
        continue;
      }
      acc = (acc << bits) | v;
      filled += bits;
      if (filled == 8) {
        bytes.push_back(static_cast<uint8_t>(acc));
        acc = 0;
        filled = 0;
      }
    }
    if (filled > 0) bytes.push_back(static_cast<uint8_t>(acc << (8 - filled)));
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

inline Bgr PixelOf(const Surface& s, int32_t x, int32_t y) {
  const uint8_t* p = s.Row(y) + x * 3;
  return Bgr{p[0], p[1], p[2]};
}
inline void SetPixel(Surface& s, int32_t x, int32_t y, Bgr c) {
  uint8_t* p = s.Row(y) + x * 3;
  p[0] = c.b, p[1] = c.g, p[2] = c.r;
}

inline std::vector<uint8_t> BuildPng(const PngLayout& layout) {
  using namespace fixture_detail;
  auto chunk = [](std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Be32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Be32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  };
  std::vector<uint8_t> raw;
  for (const auto& row : layout.rows) {
    raw.push_back(0);  // no filter
    uint32_t acc = 0;
    int filled = 0;
    for (uint16_t v : row) {
      if (layout.depth == 16) {
        raw.push_back(static_cast<uint8_t>(v >> 8));
        raw.push_back(static_cast<uint8_t>(v));
      } else if (layout.depth == 8) {
        raw.push_back(static_cast<uint8_t>(v));
      } else {
        acc = (acc << layout.depth) | v;
        filled += layout.depth;
        if (filled == 8) {
          raw.push_back(static_cast<uint8_t>(acc));
          acc = 0;
          filled = 0;
        }
      }
    }
    if (filled > 0) raw.push_back(static_cast<uint8_t>(acc << (8 - filled)));
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  compress(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packed_size);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<uint8_t> header;
  Be32(header, layout.width);
  Be32(header, layout.height);
  header.insert(header.end(), {layout.depth, layout.colourType, 0, 0, 0});
  chunk(out, "IHDR", header);
  if (!layout.palette.empty()) chunk(out, "PLTE", layout.palette);
  if (!layout.transparency.empty()) chunk(out, "tRNS", layout.transparency);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

inline EngineInFolder::EngineInFolder() {
  char pattern[] = "/tmp/tarv-graphics-XXXXXX";
  folder_ = mkdtemp(pattern);
  previous_folder_ = std::filesystem::current_path().string();
  std::filesystem::current_path(folder_);
  std::filesystem::create_directory(folder_ + "/temp");
  platform_ = shell::CreateHeadlessPlatform({});
  state_.platform = platform_.get();
  state_.script.tempFolder = folder_ + "/temp/";
  state_.script.buffer.text = std::string(1, '\0');
}

inline EngineInFolder::~EngineInFolder() {
  std::filesystem::current_path(previous_folder_);
  std::filesystem::remove_all(folder_);
}

inline void EngineInFolder::Write(const std::string& name,
                                  const std::vector<uint8_t>& bytes) const {
  std::ofstream(folder_ + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
  std::ifstream in(std::string(TARV_TEST_DATA) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace tarv::testing
