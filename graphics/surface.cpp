/*
 * Surfaces are made, emptied and measured here. Release drops the picture but keeps the drawing
 * attributes, and Reset also puts those back to their defaults. CreateSurface builds on Release,
 * so a caller that wants default attributes must reset first.
 */
#include "graphics/surface.h"

#include <utility>

namespace tarv {

SurfaceResult CreateSurface(Surface& surface, int32_t width, int32_t height,
                            int32_t bits_per_pixel) {
  // Done before the size check, so a refused size leaves the surface empty and not with its old
  // picture.
  ReleaseSurface(surface);
  if (width < 1 || height < 1 || width > kMaxSurfaceDimension || height > kMaxSurfaceDimension ||
      (bits_per_pixel != 8 && bits_per_pixel != 24)) {
    return SurfaceResult::BadSize;
  }
  // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes and get a stride of 16.
  const int32_t stride = StrideFor(width, bits_per_pixel);
  // In 64 bits because the largest sides allowed give about 3.2 billion bytes, too many for
  // int32_t.
  const uint64_t bytes = static_cast<uint64_t>(stride) * static_cast<uint64_t>(height);
  if (bytes > kMaxSurfaceBytes) return SurfaceResult::TooLarge;

  surface.width = width;
  surface.height = height;
  surface.bitsPerPixel = bits_per_pixel;
  surface.stride = stride;
  surface.imageSize = static_cast<uint32_t>(bytes);
  surface.coloursUsed = 0;
  if (bits_per_pixel == 8) surface.palette.assign(256, PaletteEntry{});
  surface.pixels.assign(static_cast<size_t>(bytes), 0);
  return SurfaceResult::Ok;
}

void ReleaseSurface(Surface& surface) {
  surface.pixels.clear();
  // clear() alone would keep the capacity; this asks for the memory to be given back.
  surface.pixels.shrink_to_fit();
  surface.palette.clear();
  surface.width = surface.height = 0;
  surface.bitsPerPixel = surface.stride = 0;
  surface.imageSize = 0;
  surface.coloursUsed = 0;
  surface.isText = 0;
  surface.tag.clear();
}

void ResetSurface(Surface& surface) {
  ReleaseSurface(surface);
  surface.animationClock = 0;
  surface.cellStep = 1;
  surface.keyRed = surface.keyGreen = surface.keyBlue = 0;
  surface.keyIndex = 0;
  surface.mode = kModeCopy;
  surface.alpha = -1;
  surface.cell = 0;
  surface.cellCount = 1;
  surface.cellDuration = 0;
  surface.cellDurations.clear();
  surface.animationMode = kAnimateLoop;
}

void AdoptPixels(Surface& surface, Surface&& picture) {
  surface.width = picture.width;
  surface.height = picture.height;
  surface.bitsPerPixel = picture.bitsPerPixel;
  surface.stride = picture.stride;
  surface.imageSize = picture.imageSize;
  surface.coloursUsed = picture.coloursUsed;
  surface.palette = std::move(picture.palette);
  surface.pixels = std::move(picture.pixels);
  // The moved-from picture still has its size fields, so it is released to become consistently
  // empty.
  ReleaseSurface(picture);
}

int32_t CellWidth(const Surface& surface) {
  // The division drops any remainder: 100 pixels in 3 cells give 33 each, and the last column
  // belongs to none. A count of zero or less means one cell of full width.
  return surface.cellCount > 0 ? surface.width / surface.cellCount : surface.width;
}

int32_t VisibleCellWidth(const Surface& surface) {
  const int32_t cell = CellWidth(surface);
  return surface.mode == kModeAlpha ? cell / 2 : cell;
}

}  // namespace tarv
