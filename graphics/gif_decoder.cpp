/*
 * Decodes a GIF held in memory into a surface as large as its logical screen. DecodeGif opens
 * giflib on a memory cursor, ReadFirstImage walks the records up to the first image and collects
 * its colour indices, and these are then turned into pixels at the image's offset. Sizes are
 * checked before the buffers are allocated, and the caller's surface is touched only once
 * everything has succeeded.
 */
#include "graphics/gif_decoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace tarv {
namespace {

// Read position for giflib's callback; at never passes the end of bytes.
struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// Input callback for giflib. Near the end it returns fewer bytes than wanted, which giflib takes
// as a read error, so a truncated file ends up as Broken.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const size_t n =
      std::min(static_cast<size_t>(std::max(wanted, 0)), reader->bytes.size() - reader->at);
  std::memcpy(out, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

// Lets unique_ptr close the decoder on every return path; the error code from closing is dropped.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};

// The first image's indices, read line by line so that its size is checked
// before anything is allocated, with the transparent index of the graphics
// control block before it (-1: none).
struct FirstImage {
  GifImageDesc desc{};
  // Borrowed from the open GifFileType, so it is valid only until that is closed.
  const ColorMapObject* colours = nullptr;
  std::vector<GifByteType> indices;
  int transparent = -1;
};

// Stops at the first image descriptor. Extensions before it are consumed, and a later graphics
// control block replaces the transparency set by an earlier one.
CodecResult ReadFirstImage(GifFileType* gif, FirstImage& image) {
  GifRecordType type = UNDEFINED_RECORD_TYPE;
  do {
    if (DGifGetRecordType(gif, &type) == GIF_ERROR) return CodecResult::Broken;
    if (type == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return CodecResult::Broken;
      // giflib puts the block's length in byte 0, so the flags are in byte 1 and the transparent
      // index in byte 4; bit 0 of the flags says whether that index counts.
      if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
        image.transparent = (block[1] & 1) ? block[4] : -1;
      }
      // The remaining sub-blocks have to be read to the end before the next record can be fetched.
      while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return CodecResult::Broken;
      }
    } else if (type == IMAGE_DESC_RECORD_TYPE) {
      if (DGifGetImageDesc(gif) == GIF_ERROR) return CodecResult::Broken;
      image.desc = gif->Image;
      const int32_t w = image.desc.Width, h = image.desc.Height;
      if (w < 0 || h < 0) return CodecResult::Broken;
      if (w > kMaxSurfaceDimension || h > kMaxSurfaceDimension) return CodecResult::TooLarge;
      image.colours = gif->Image.ColorMap ? gif->Image.ColorMap : gif->SColorMap;
      image.indices.assign(static_cast<size_t>(w) * h, 0);
      // Interlaced images store every 8th row from 0, every 8th from 4,
      // every 4th from 2, then every 2nd from 1.
      static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
      // Lines arrive in stored order, so each is written straight to its final row. For a height
      // of 10 the passes fill rows 0, 8; then 4; then 2, 6; then 1, 3, 5, 7, 9.
      const int passes = image.desc.Interlace ? 4 : 1;
      for (int pass = 0; pass < passes; ++pass) {
        const int first = image.desc.Interlace ? kStart[pass] : 0;
        const int step = image.desc.Interlace ? kStep[pass] : 1;
        for (int32_t y = first; y < h; y += step) {
          if (DGifGetLine(gif, image.indices.data() + static_cast<size_t>(y) * w, w) == GIF_ERROR) {
            return CodecResult::Broken;
          }
        }
      }
      return image.colours ? CodecResult::Ok : CodecResult::Broken;
    }
  } while (type != TERMINATE_RECORD_TYPE);
  return CodecResult::Broken;  // no image
}

}  // namespace

CodecResult DecodeGif(std::span<const uint8_t> bytes, Surface& out) {
  MemoryReader reader{bytes};
  int error = 0;
  // Declared before image, so the decoder outlives the colour table pointer kept there.
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadFromMemory, &error));
  if (!gif) return CodecResult::Broken;
  if (gif->SWidth <= 0 || gif->SHeight <= 0 || gif->SWidth > kMaxSurfaceDimension ||
      gif->SHeight > kMaxSurfaceDimension) {
    return CodecResult::TooLarge;
  }
  FirstImage image;
  if (CodecResult r = ReadFirstImage(gif.get(), image); r != CodecResult::Ok) return r;

  Surface picture;
  switch (CreateSurface(picture, gif->SWidth, gif->SHeight)) {
    case SurfaceResult::Ok:
      break;
    case SurfaceResult::TooLarge:
      return CodecResult::TooLarge;
    default:
      return CodecResult::Broken;
  }
  const GifImageDesc& d = image.desc;
  for (int32_t y = 0; y < d.Height; ++y) {
    // The image may stick out of the logical screen, so rows and columns are clipped: at Left = 10
    // on a screen 12 wide, only the columns 0 and 1 are drawn.
    const int64_t ty = int64_t{d.Top} + y;
    if (ty < 0 || ty >= picture.height) continue;
    uint8_t* row = picture.Row(static_cast<int32_t>(ty));
    const GifByteType* indices = image.indices.data() + static_cast<size_t>(y) * d.Width;
    for (int32_t x = 0; x < d.Width; ++x) {
      const int64_t tx = int64_t{d.Left} + x;
      const int index = indices[x];
      // An index beyond the colour table would read past its end; such pixels are left as they
      // were, like transparent ones.
      if (tx < 0 || tx >= picture.width || index == image.transparent ||
          index >= image.colours->ColorCount) {
        continue;
      }
      const GifColorType& c = image.colours->Colors[index];
      uint8_t* p = row + 3 * tx;
      // Surface pixels are stored blue first.
      p[0] = c.Blue, p[1] = c.Green, p[2] = c.Red;
    }
  }
  AdoptPixels(out, std::move(picture));
  return CodecResult::Ok;
}

}  // namespace tarv
