/*
 * Turns the backend's bottom-up BGR picture into a PNG through libpng's simplified write API.
 * WriteScreenshot builds the path and prints the reason when WritePng fails, so its callers get no
 * result to check.
 */
#include "shell/headless/screenshot.h"

#include <png.h>

#include <cstdio>

namespace tarv::shell {

bool WritePng(const PixelBuffer& picture, const std::string& path, std::string& error) {
  // Rows may carry padding: a width of 5 needs 15 bytes, so a stride of 16 passes and 14 does not.
  // The buffer must hold every full row, because libpng reads it by stride without knowing its
  // size.
  if (picture.width <= 0 || picture.height <= 0 || picture.stride < picture.width * 3 ||
      picture.bytes.size() < static_cast<size_t>(picture.stride) * picture.height) {
    error = "the window has no picture yet";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_BGR;
  // A negative stride: the bottom row comes first in memory.
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.bytes.data(), -picture.stride,
                               nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

void WriteScreenshot(const PixelBuffer& picture, const std::string& folder,
                     const std::string& name) {
  // An empty folder means the current directory, not the root.
  std::string path = (folder.empty() ? std::string(".") : folder) + "/" + name + ".png";
  std::string error;
  if (!WritePng(picture, path, error)) {
    std::fprintf(stderr, "tarv: cannot write the screenshot %s: %s\n", path.c_str(), error.c_str());
  }
}

}  // namespace tarv::shell
