// A picture holder: pixels in the device-independent layout (rows bottom-up,
// 4-byte aligned, blue-green-red for 24 bits; 8-bit pictures keep their
// palette) with the attributes that say how it is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tarv {

struct PaletteEntry {
  uint8_t blue = 0, green = 0, red = 0, reserved = 0;
};

// Transparency modes of a surface.
enum TransparencyMode : int32_t {
  kModeLeftUp = 0,
  kModeAlpha = 1,
  kModeColourKey = 2,
  kModeCopy = 3,
  kModeRightUp = 4,
};

// Animation modes: how cells advance.
enum AnimationMode : int32_t {
  kAnimateLoop = 0,
  kAnimateOnce = 1,
  kAnimateBackAndForth = 2,
  kAnimateByCommand = 3,
};

// A cell duration that never runs out in practice (about 4.7 hours).
inline constexpr int32_t kCellNeverAdvances = 16777215;

// Largest pictures a surface holds: each side at most 32767 pixels and the
// pixel rows at most 128 MiB, so a forged size never makes a huge allocation.
inline constexpr int32_t kMaxSurfaceDimension = 32767;
inline constexpr uint64_t kMaxSurfaceBytes = uint64_t{128} << 20;

struct Surface {
  std::string tag;  // image tag that produced the pixels; the cache key; empty when nothing loaded
  uint32_t animationClock = 0;
  int32_t cellStep = 1;
  int32_t keyRed = 0, keyGreen = 0, keyBlue = 0;
  int32_t keyIndex = 0;

  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsPerPixel = 0;           // 0 when empty, else 8 (palette) or 24
  int32_t stride = 0;                 // bytes per row
  uint32_t imageSize = 0;             // stride * height
  std::vector<PaletteEntry> palette;  // 256 entries for 8 bits, none for 24
  uint32_t coloursUsed = 0;           // the BMP header's colours-used field (0: all)
  std::vector<uint8_t> pixels;        // first row in memory is the bottom row

  int32_t isText = 0;
  int32_t mode = kModeCopy;
  int32_t alpha = -1;  // -1: not set
  int32_t cell = 0;
  int32_t cellCount = 1;
  int32_t cellDuration = 0;  // -1: cellDurations holds one value per cell
  std::vector<int32_t> cellDurations;
  int32_t animationMode = kAnimateLoop;

  bool Empty() const { return pixels.empty(); }
  uint8_t* Row(int32_t y_from_top) {
    return pixels.data() + static_cast<size_t>(height - 1 - y_from_top) * stride;
  }
  const uint8_t* Row(int32_t y_from_top) const {
    return pixels.data() + static_cast<size_t>(height - 1 - y_from_top) * stride;
  }
};

inline int32_t StrideFor(int32_t width, int32_t bits_per_pixel) {
  return static_cast<int32_t>(((static_cast<int64_t>(width) * bits_per_pixel + 31) / 32) * 4);
}

enum class SurfaceResult {
  Ok,
  BadSize,   // a side below 1 or above kMaxSurfaceDimension, or a depth other than 8 or 24
  TooLarge,  // the rows would exceed kMaxSurfaceBytes
};

// Releases what the surface holds (as ReleaseSurface) and gives it black
// pixels of that size (8 bits: a zeroed 256-entry palette).
[[nodiscard]] SurfaceResult CreateSurface(Surface& surface, int32_t width, int32_t height,
                                          int32_t bits_per_pixel = 24);
// Drops the pixels and the palette and clears `isText` and `tag`.
void ReleaseSurface(Surface& surface);
// ReleaseSurface, then every attribute back to its default.
void ResetSurface(Surface& surface);

// Moves the pixels of `picture` (size, depth, palette, rows) into `surface`,
// keeping the surface's tag and drawing attributes.
void AdoptPixels(Surface& surface, Surface&& picture);

// Width of one cell: the whole width divided by the cell count.
int32_t CellWidth(const Surface& surface);
// The part of a cell that is shown: half of the cell in mode alpha (the
// other half is the mask), the whole cell otherwise.
int32_t VisibleCellWidth(const Surface& surface);

}  // namespace tarv
