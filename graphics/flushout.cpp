// flushout: the picture zooms into its centre and fades to white.
#include <algorithm>

#include "graphics/composition_rows.h"
#include "graphics/effect_frame.h"
#include "graphics/quake.h"
#include "graphics/screen_surfaces.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

// Stretches the part (x0, y0, sw, sh) of `source` over the whole of `target`
// by picking the nearest source pixel.
void StretchOver(Surface& target, const Surface& source, int32_t x0, int32_t y0, int32_t sw,
                 int32_t sh) {
  // Scaling uses 64-bit products, and the clamps keep a part that reaches past the source's edges
  // on its border pixels. With y0 = 60, sh = 360 and h = 480, row 240 reads source row 60 + 180 =
  // 240.
  const int32_t w = target.width, h = target.height;
  for (int32_t y = 0; y < h; ++y) {
    const int32_t sy =
        std::clamp(y0 + static_cast<int32_t>(int64_t{y} * sh / h), 0, source.height - 1);
    const uint8_t* in = source.Row(sy);
    uint8_t* out = target.Row(y);
    for (int32_t x = 0; x < w; ++x) {
      const int32_t sx =
          std::clamp(x0 + static_cast<int32_t>(int64_t{x} * sw / w), 0, source.width - 1);
      out[3 * x] = in[3 * sx];
      out[3 * x + 1] = in[3 * sx + 1];
      out[3 * x + 2] = in[3 * sx + 2];
    }
  }
}

// Adds with saturation: 200 + 100 becomes 255, where a plain byte would wrap to 44.
void Brighten(Surface& s, uint32_t amount) {
  for (int32_t y = 0; y < s.height; ++y) {
    uint8_t* p = s.Row(y);
    for (int32_t i = 0; i < s.width * 3; ++i) {
      p[i] = static_cast<uint8_t>(std::min<uint32_t>(255, p[i] + amount));
    }
  }
}

}  // namespace

void FlushOut(EngineState& state, int32_t duration) {
  SceneState& scene = state.graphics.scene;
  const int32_t w = state.script.screenWidth, h = state.script.screenHeight;
  Surface& work = scene.workSurface;
  // Has to come before any row of the screen surfaces is touched.
  if (!ScreenSurfacesReady(state)) return;
  const shell::PixelBuffer& window = state.platform->WindowPicture();
  for (int32_t y = 0; y < std::min(h, window.height); ++y) {
    std::copy_n(window.RowFromTop(y), std::min(w, window.width) * 3, work.Row(y));
  }
  const shell::Rect screen = ScreenRect(state);
  for (int32_t i = 4; i <= 31; ++i) {
    EffectStep step(state);
    // The display surface stays unchanged during the loop, so each frame zooms from the original
    // picture. At width 640, i = 4 takes 480 columns from 80, and i = 31 takes 61 from 290.
    StretchOver(work, scene.displaySurface, w / 2 - (3 * w / 2) / i, h / 2 - (3 * h / 2) / i,
                3 * w / i, 3 * h / i);
    // Rises from 32 to 248, so even black ends almost white.
    Brighten(work, static_cast<uint32_t>(8 * i));
    // The scene buffer is not cleared between frames; each one is composed onto what the last left
    // there.
    for (int32_t y = 0; y < h; ++y) ComposeCopyAlpha(scene.sceneBuffer.Row(y), work.Row(y), w, 64);
    ShowSurfaceArea(state, scene.sceneBuffer, screen);
    step.Finish(duration / 27);
  }
  // Leaves plain white as the picture for later drawing. The tags are cleared because the surfaces
  // no longer hold the images they named.
  for (Surface* s : {&scene.displaySurface, &scene.sceneBuffer, &scene.backgroundSurface}) {
    if (s->bitsPerPixel != 24) AllocateBlankSurface(*s, w, h);
    FillSurface(*s, 0xFFFFFF);
    s->tag.clear();
  }
}

}  // namespace tarv
