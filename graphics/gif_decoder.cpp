#include "graphics/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tarv {
namespace {

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const size_t n =
      std::min(static_cast<size_t>(std::max(wanted, 0)), reader->bytes.size() - reader->at);
  std::memcpy(out, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

}  // namespace

CodecResult DecodeGif(std::span<const uint8_t> bytes, Surface& out) {
  MemoryReader reader{bytes};
  int error = 0;
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif) return CodecResult::Broken;
  // Sizes are checked before giflib allocates the rasters.
  if (gif->SWidth <= 0 || gif->SHeight <= 0 || gif->SWidth > kMaxSurfaceDimension ||
      gif->SHeight > kMaxSurfaceDimension) {
    return CodecResult::TooLarge;
  }
  if (DGifSlurp(gif.get()) != GIF_OK || gif->ImageCount < 1) return CodecResult::Broken;
  const SavedImage& image = gif->SavedImages[0];
  const ColorMapObject* colours =
      image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
  if (colours == nullptr || image.RasterBits == nullptr) return CodecResult::Broken;
  GraphicsControlBlock control{};
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  DGifSavedExtensionToGCB(gif.get(), 0, &control);

  Surface picture;
  switch (CreateSurface(picture, gif->SWidth, gif->SHeight)) {
    case SurfaceResult::Ok:
      break;
    case SurfaceResult::TooLarge:
      return CodecResult::TooLarge;
    default:
      return CodecResult::Broken;
  }
  const GifImageDesc& d = image.ImageDesc;
  for (int32_t y = 0; y < d.Height; ++y) {
    const int64_t ty = int64_t{d.Top} + y;
    if (ty < 0 || ty >= picture.height) continue;
    uint8_t* row = picture.Row(static_cast<int32_t>(ty));
    const GifByteType* indices = image.RasterBits + static_cast<size_t>(y) * d.Width;
    for (int32_t x = 0; x < d.Width; ++x) {
      const int64_t tx = int64_t{d.Left} + x;
      const int index = indices[x];
      if (tx < 0 || tx >= picture.width || index == control.TransparentColor ||
          index >= colours->ColorCount) {
        continue;
      }
      const GifColorType& c = colours->Colors[index];
      uint8_t* p = row + 3 * tx;
      p[0] = c.Blue, p[1] = c.Green, p[2] = c.Red;
    }
  }
  AdoptPixels(out, std::move(picture));
  return CodecResult::Ok;
}

}  // namespace tarv
