/*
 * Turns PNG bytes into a surface by one of two routes through libpng's simplified API. When the
 * caller asks for masks and the picture has alpha, the pixels are read as BGRA into a temporary
 * buffer, and SplitAlpha writes them out as colour and mask strips. Otherwise libpng writes BGR
 * straight into the surface. The picture's dimensions are checked before memory for its pixels is
 * allocated.
 */
#include "graphics/png_decoder.h"

#include <png.h>

#include <vector>

namespace tarv {
namespace {

// Lays each cell of a top-down BGRA picture out as its colours and its mask.
CodecResult SplitAlpha(const std::vector<uint8_t>& bgra, int32_t width, int32_t height,
                       int32_t cell_count, Surface& out) {
  // A cell count outside 1 .. width is treated as one cell. The division drops leftover columns:
  // width 10 with 3 cells gives cells 3 wide and a surface 18 wide, and source column 9 is not
  // copied.
  const int32_t cells = (cell_count >= 1 && cell_count <= width) ? cell_count : 1;
  const int32_t cell_width = width / cells;
  if (CreateSurface(out, 2 * cell_width * cells, height) != SurfaceResult::Ok) {
    return CodecResult::TooLarge;
  }
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* src = bgra.data() + static_cast<size_t>(y) * width * 4;
    uint8_t* dst = out.Row(y);
    for (int32_t c = 0; c < cells; ++c) {
      uint8_t* colour = dst + static_cast<size_t>(2 * c * cell_width) * 3;
      uint8_t* mask = colour + static_cast<size_t>(cell_width) * 3;
      for (int32_t x = 0; x < cell_width; ++x) {
        const uint8_t* p = src + static_cast<size_t>(c * cell_width + x) * 4;
        colour[x * 3 + 0] = p[0];
        colour[x * 3 + 1] = p[1];
        colour[x * 3 + 2] = p[2];
        mask[x * 3 + 0] = mask[x * 3 + 1] = mask[x * 3 + 2] = static_cast<uint8_t>(255 - p[3]);
      }
    }
  }
  return CodecResult::Ok;
}

}  // namespace

CodecResult DecodePng(std::span<const uint8_t> bytes, Surface& out, bool alpha_to_mask,
                      int32_t cell_count) {
  ReleaseSurface(out);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    return CodecResult::Broken;
  }
  // 16-bit samples without gamma information are sRGB, as viewers take them.
  image.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  if (image.width < 1 || image.height < 1 || image.width > kMaxSurfaceDimension ||
      image.height > kMaxSurfaceDimension) {
    // After a successful begin, each return before png_image_finish_read has to free the image;
    // the finishing call frees it itself, even when it fails.
    png_image_free(&image);
    return CodecResult::TooLarge;
  }
  const int32_t width = static_cast<int32_t>(image.width);
  const int32_t height = static_cast<int32_t>(image.height);

  if (alpha_to_mask && (image.format & PNG_FORMAT_FLAG_ALPHA)) {
    // The product is taken in 64 bits so that it cannot wrap before the comparison.
    if (uint64_t{image.width} * image.height * 4 > kMaxSurfaceBytes) {
      png_image_free(&image);
      return CodecResult::TooLarge;
    }
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint8_t> bgra(static_cast<size_t>(width) * height * 4);
    if (!png_image_finish_read(&image, nullptr, bgra.data(), width * 4, nullptr)) {
      return CodecResult::Broken;
    }
    return SplitAlpha(bgra, width, height, cell_count, out);
  }

  if (CreateSurface(out, width, height) != SurfaceResult::Ok) {
    png_image_free(&image);
    return CodecResult::TooLarge;
  }
  image.format = PNG_FORMAT_BGR;
  // A negative stride asks for the bottom row first, the surface's order;
  // transparency is laid over the zeroed (black) rows.
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), -out.stride, nullptr)) {
    // A failed read may have filled some rows already, so the partial picture is dropped.
    ReleaseSurface(out);
    return CodecResult::Broken;
  }
  return CodecResult::Ok;
}

}  // namespace tarv
