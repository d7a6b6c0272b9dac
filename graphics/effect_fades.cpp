// The crossfade (type 10) and the mask-driven wipe and fade (15, 18).
#include <algorithm>
#include <vector>

#include "graphics/composition_simd.h"
#include "graphics/dirty_rect.h"
#include "graphics/effect_frame.h"
#include "graphics/effect_types.h"
#include "graphics/image_loader.h"
#include "graphics/mul_table.h"
#include "graphics/screen_surfaces.h"
#include "graphics/sprite_blit.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"

namespace tarv {
namespace {

// Pixels take three bytes, so left * 3 is the offset of the area's first pixel in the row.
uint8_t* AreaRow(Surface& s, int32_t y, const shell::Rect& area) {
  return s.Row(y) + area.left * 3;
}

}  // namespace

void CrossfadeAlternateBytes(uint8_t* work, const uint8_t* fresh, const uint8_t* old, int32_t count,
                             int32_t first, uint32_t level) {
  // The CPU is asked once, on the first call, and the answer is kept for all later rows.
  static const bool avx2 = CpuHasAvx2();
  if (avx2) {
    CrossfadeAlternateBytesAvx2(work, fresh, old, count, first, level);
  } else {
    CrossfadeAlternateBytesPortable(work, fresh, old, count, first, level);
  }
}

// Blends old to new in WorkSurface while the level climbs from 1 to 255. DisplaySurface is not
// written during the loop, because every frame needs it as the unchanged old picture.
void RunCrossfade(EngineState& state, int64_t duration, const shell::Rect& area) {
  SceneState& scene = state.graphics.scene;
  // A frame handles alternate bytes only, so WorkSurface must start as the old picture; otherwise
  // the bytes left out of the first frame would show earlier contents.
  CopySurfaceArea(scene.workSurface, scene.displaySurface, area);
  const int32_t bytes = (area.right - area.left) * 3;
  uint32_t level = 1;
  int32_t first = 1;
  for (;;) {
    uint32_t start = state.platform->Now();
    for (int32_t y = area.top; y < area.bottom; ++y) {
      CrossfadeAlternateBytes(AreaRow(scene.workSurface, y, area),
                              AreaRow(scene.sceneBuffer, y, area),
                              AreaRow(scene.displaySurface, y, area), bytes, first, level);
    }
    // The next frame takes the other half of the bytes.
    first ^= 1;
    ShowSurfaceArea(state, scene.workSurface, area);
    PumpAllPending(state);
    if (level == 255) break;
    uint32_t elapsed = state.platform->Now() - start;
    // The level follows the time the frame took: with a duration of 1000, a 40 ms frame adds 40 *
    // 256 / 1000 = 10. A duration of 0 adds 255, so the second frame is the last.
    int64_t increment = duration > 0 ? int64_t{elapsed} * 256 / duration : 255;
    // A frame faster than one level's share of the duration waits for that share and moves on by
    // one, so the loop always advances.
    if (increment == 0) {
      SleepUntilElapsed(state, start, duration / 256);
      increment = 1;
    }
    // The cap makes the level land exactly on 255, the value that ends the loop.
    level = static_cast<uint32_t>(std::min<int64_t>(level + increment, 255));
  }
}

// Covers WorkSurface with copies of the mask picture, starting at the top left, and so destroys
// what the surface held.
void TileEffectMask(EngineState& state, std::string_view mask) {
  Surface picture;
  Surface& work = state.graphics.scene.workSurface;
  // If the picture cannot be loaded the mask stays 0 everywhere, and both mask effects then treat
  // all pixels alike from the first frame.
  FillSurface(work, 0);
  if (!LoadImage(state, picture, std::string(mask)) || picture.Empty()) return;
  picture.mode = 3;
  picture.alpha = -1;
  picture.cell = 0;
  const int32_t w = VisibleCellWidth(picture), h = picture.height;
  // A step of 0 would keep the tiling loops from ending.
  if (w <= 0 || h <= 0) return;
  const shell::Rect screen = ScreenRect(state);
  for (int32_t y = 0; y < screen.bottom; y += h) {
    for (int32_t x = 0; x < screen.right; x += w) BlitSprite(picture, x, y, work, screen);
  }
}

// Switches each pixel from old to new once the level reaches its mask value. The new pixels go
// straight into DisplaySurface, so it always holds the current frame.
void RunHardMaskWipe(EngineState& state, int64_t duration, std::string_view mask,
                     const shell::Rect& area) {
  SceneState& scene = state.graphics.scene;
  TileEffectMask(state, mask);
  // Kept at 1 or more because it is a divisor below. A duration of 1000 gives 3, so a 40 ms frame
  // raises the level by 13.
  const int64_t unit = std::max<int64_t>(1, duration / 256);
  const int32_t width = area.right - area.left;
  int64_t level = 1;
  for (;;) {
    uint32_t start = state.platform->Now();
    for (int32_t y = area.top; y < area.bottom; ++y) {
      uint8_t* m = AreaRow(scene.workSurface, y, area);
      uint8_t* out = AreaRow(scene.displaySurface, y, area);
      const uint8_t* in = AreaRow(scene.sceneBuffer, y, area);
      for (int32_t x = 0; x < width; ++x) {
        // Only the first byte of a mask pixel is compared.
        if (m[3 * x] > level) continue;
        out[3 * x] = in[3 * x];
        out[3 * x + 1] = in[3 * x + 1];
        out[3 * x + 2] = in[3 * x + 2];
        // The level stays below 255 in this loop, so 255 marks the pixel as done and later frames
        // skip it.
        m[3 * x] = 255;
      }
    }
    ShowSurfaceArea(state, scene.displaySurface, area);
    PumpAllPending(state);
    int64_t increment = (state.platform->Now() - start) / unit;
    if (increment == 0) {
      SleepUntilElapsed(state, start, duration / 256);
      increment = 1;
    }
    // Pixels with a mask value above the last level are still old here; RunEffect copies the whole
    // area of the new picture afterwards.
    if (level + increment >= 255) break;
    level += increment;
  }
}

namespace {

// One row of the soft fade at `level`. A pixel past its fade gets its new
// bytes again, the value it was finished with, so the rows need no per-pixel
// record of finished pixels.
void SoftFadeBytes(uint8_t* out, const uint8_t* fresh, const uint8_t* old, const uint8_t* mask,
                   int32_t count, int16_t level) {
  static const bool avx2 = CpuHasAvx2();
  if (avx2) {
    SoftFadeBytesAvx2(out, fresh, old, mask, count, level);
  } else {
    SoftFadeBytesPortable(out, fresh, old, mask, count, level);
  }
}

// The tiled mask over the area, each pixel's mask value once per byte, with
// the smallest and largest value of every row: a row has nothing to do while
// the level is at most its smallest value, and is finished for good once a
// frame ran with the level more than 254 above its largest.
struct SoftFadeMask {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> lowest, highest;
  std::vector<uint8_t> finished;
};

SoftFadeMask ExpandFadeMask(const Surface& tiled, const shell::Rect& area) {
  const int32_t width = area.right - area.left, height = area.bottom - area.top;
  SoftFadeMask mask;
  mask.bytes.resize(static_cast<size_t>(width) * 3 * height);
  // The opposite extremes make the first pixel of a row set both its lowest and its highest value.
  mask.lowest.assign(static_cast<size_t>(height), 255);
  mask.highest.assign(static_cast<size_t>(height), 0);
  mask.finished.assign(static_cast<size_t>(height), 0);
  for (int32_t row = 0; row < height; ++row) {
    const uint8_t* m = tiled.Row(area.top + row) + area.left * 3;
    uint8_t* out = mask.bytes.data() + static_cast<size_t>(row) * width * 3;
    for (int32_t x = 0; x < width; ++x) {
      // One mask value per colour byte lets the fade walk a row as plain bytes, with the same
      // index in all four buffers.
      out[3 * x] = out[3 * x + 1] = out[3 * x + 2] = m[3 * x];
      mask.lowest[row] = std::min(mask.lowest[row], m[3 * x]);
      mask.highest[row] = std::max(mask.highest[row], m[3 * x]);
    }
  }
  return mask;
}

}  // namespace

// Each pixel starts to fade when the level passes its mask value and is finished 255 levels above
// it. With a mask value of 100 it first changes at level 101 and is fully new at 355, so the
// levels run up to 511 rather than 255.
void RunSoftMaskFade(EngineState& state, int64_t duration, std::string_view mask,
                     const shell::Rect& area) {
  SceneState& scene = state.graphics.scene;
  TileEffectMask(state, mask);
  const int32_t width = area.right - area.left, height = area.bottom - area.top;
  Surface old;
  AllocateBlankSurface(old, state.script.screenWidth, state.script.screenHeight);
  // The frames overwrite DisplaySurface, so the blend needs its own copy of the old picture.
  CopySurfaceArea(old, scene.displaySurface, area);
  SoftFadeMask fade = ExpandFadeMask(scene.workSurface, area);
  int64_t level = 1;
  for (;;) {
    uint32_t start = state.platform->Now();
    for (int32_t row = 0; row < height; ++row) {
      if (fade.finished[row] || level <= fade.lowest[row]) continue;
      const int32_t y = area.top + row;
      SoftFadeBytes(AreaRow(scene.displaySurface, y, area), AreaRow(scene.sceneBuffer, y, area),
                    AreaRow(old, y, area), fade.bytes.data() + static_cast<size_t>(row) * width * 3,
                    width * 3, static_cast<int16_t>(level));
      // Set only after the row was drawn at this level, since that last pass is what writes its
      // final new bytes.
      if (level - fade.highest[row] > 254) fade.finished[row] = 1;
    }
    ShowSurfaceArea(state, scene.displaySurface, area);
    PumpAllPending(state);
    uint32_t elapsed = state.platform->Now() - start;
    // A duration of 1000 and a 40 ms frame add 40 * 512 / 1000 = 20. With a duration of 0 the
    // level passes 511 after a single frame.
    int64_t increment = duration > 0 ? int64_t{elapsed} * 512 / duration : 512;
    if (increment == 0) {
      SleepUntilElapsed(state, start, duration / 512);
      increment = 1;
    }
    level += increment;
    if (level > 511) break;
  }
}

}  // namespace tarv
