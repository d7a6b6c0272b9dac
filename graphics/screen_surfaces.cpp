/*
 * CreateScreenSurfaces makes the black pictures of the script's screen size and derives the layout
 * from it; ResetGraphicsForStory later empties the layers and blackens what is shown. The reset
 * refills the scene, display and work pictures in place without allocating them, so they must have
 * been created before. Only the background is allocated anew there, as its size can differ from
 * the screen's.
 */
#include "graphics/screen_surfaces.h"

#include <algorithm>

#include "engine/subsystem_hooks.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

void ClearLayers(SceneState& scene) {
  for (StandingPicture& p : scene.standing) {
    p.tag.clear();
    ResetSurface(p.surface);
  }
  scene.standingOrder.clear();
  for (SpriteSlot& s : scene.sprites) {
    s.tag.clear();
    s.visible = 0;
    s.x = 0;
    s.y = 0;
    ResetSurface(s.surface);
  }
  for (ExtendedSprite& s : scene.extendedSprites) {
    s.tag.clear();
    s.visible = 0;
    ResetSurface(s.surface);
  }
  scene.allSpritesHidden = 0;
  scene.allExtendedSpritesHidden = 0;
  // First above last makes an empty range: no sprite number is both at least 9999 and at most
  // -9999.
  scene.hiddenFirst = 9999;
  scene.hiddenLast = -9999;
  scene.dirty = {};
}

}  // namespace

void AllocateBlankSurface(Surface& surface, int32_t width, int32_t height) {
  ResetSurface(surface);
  if (CreateSurface(surface, width, height) != SurfaceResult::Ok) ResetSurface(surface);
}

void FillSurface(Surface& surface, uint32_t rgb) {
  // The loop below writes three bytes per pixel, so an 8-bit or empty surface is left untouched.
  if (surface.bitsPerPixel != 24 || surface.pixels.empty()) return;
  if (rgb == 0) {  // black, the common case, rows and padding alike
    std::fill(surface.pixels.begin(), surface.pixels.end(), uint8_t{0});
    return;
  }
  // Memory order is blue, green, red: 0xFF8000 gives b 0, g 128 and r 255.
  const uint8_t b = rgb & 0xFF, g = (rgb >> 8) & 0xFF, r = (rgb >> 16) & 0xFF;
  for (int32_t y = 0; y < surface.height; ++y) {
    uint8_t* row = surface.Row(y);
    for (int32_t x = 0; x < surface.width; ++x) {
      row[3 * x] = b;
      row[3 * x + 1] = g;
      row[3 * x + 2] = r;
    }
  }
}

void CreateScreenSurfaces(EngineState& state) {
  const int32_t w = state.script.screenWidth, h = state.script.screenHeight;
  SceneState& scene = state.graphics.scene;
  AllocateBlankSurface(scene.sceneBuffer, w, h);
  AllocateBlankSurface(scene.displaySurface, w, h);
  AllocateBlankSurface(scene.workSurface, w, h);
  AllocateBlankSurface(scene.backgroundSurface, w, h);
  scene.backgroundTag = "black";
  // A width of 640 gives 160, 320 and 480.
  scene.standingCentreX = {w / 4, w / 2, 3 * w / 4};
  scene.baseline = h;
  scene.dirty = {};
}

// The scene keeps no per-pixel tables of its own.
void ClearScreenTables(EngineState& /*state*/) {}

void ResetGraphicsForStory(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  FillSurface(scene.sceneBuffer, 0);
  FillSurface(scene.displaySurface, 0);
  FillSurface(scene.workSurface, 0);
  ClearLayers(scene);
  scene.backgroundTag = "black";
  // An x of -1 means that no bgalia area is set, and the background then takes the screen size.
  if (scene.bgaliaX != -1) {
    AllocateBlankSurface(scene.backgroundSurface, scene.bgaliaWidth, scene.bgaliaHeight);
  } else {
    AllocateBlankSurface(scene.backgroundSurface, state.script.screenWidth,
                         state.script.screenHeight);
  }
  // The window's picture is a buffer apart from displaySurface, so it is blackened too before
  // Present.
  shell::PixelBuffer& window = state.platform->WindowPicture();
  std::fill(window.bytes.begin(), window.bytes.end(), uint8_t{0});
  state.platform->Present();
}

}  // namespace tarv
