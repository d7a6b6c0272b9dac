// Decodes a PNG file for the tests that check written pictures.
#pragma once

#include <png.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tarv::testing {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // top row first, 3 bytes a pixel
  const uint8_t* At(int x, int y) const {
    return rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
  }
};

// Decodes the file as RGB; false when it is missing or no PNG.
inline bool ReadPng(const std::string& path, RgbPicture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
  return png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
}

// The bit depth and colour type stored in the file's header (IHDR).
inline bool ReadPngFormat(const std::string& path, int& bit_depth, int& color_type) {
  std::ifstream in(path, std::ios::binary);
  char header[26];
  if (!in.read(header, sizeof header)) return false;
  bit_depth = static_cast<unsigned char>(header[24]);
  color_type = static_cast<unsigned char>(header[25]);
  return true;
}

}  // namespace tarv::testing
