/*
 * Keeps a dimmed still of the scene behind the system menus. Opening sets the flags; dimming draws
 * the scene, tints it with the menu colour, shows it and stores it as the backdrop, from which
 * areas are later copied back to the display. Closing clears the flags and drops the backdrop.
 */
#include "text/system_screen.h"

#include "graphics/composition.h"
#include "graphics/effect_frame.h"
#include "graphics/mul_table.h"
#include "text/scene_seam.h"

namespace tarv {

void OpenSystemScreen(EngineState& state) {
  state.text.systemScreen = 1;
  state.text.systemScreenFresh = 1;
}

void DimSystemScreen(EngineState& state) {
  TextState& t = state.text;
  t.systemScreenFresh = 0;
  TextWindow& w = t.window;
  // The text window is left out of the still by lowering its request flag for this one refresh;
  // the caller's value is put back at once.
  int32_t requested = w.requestedVisible;
  w.requestedVisible = 0;
  RefreshScene(state, nullptr);
  w.requestedVisible = requested;
  SceneState& scene = state.graphics.scene;
  Surface& buffer = scene.sceneBuffer;
  RgbColour c = ColourFromRgb(t.menuLook.colour);
  const auto& mul = GetMulTable().at;
  for (int32_t y = 0; y < buffer.height; ++y) {
    // Pixels are three bytes in the order blue, green, red, and each is scaled by its own part of
    // the menu colour.
    uint8_t* p = buffer.Row(y);
    for (int32_t x = 0; x < buffer.width; ++x, p += 3) {
      p[0] = mul[c.blue][p[0]];
      p[1] = mul[c.green][p[1]];
      p[2] = mul[c.red][p[2]];
    }
  }
  shell::Rect screen{0, 0, state.script.screenWidth, state.script.screenHeight};
  CopySurfaceArea(scene.displaySurface, buffer, screen);
  t.systemBackdrop = scene.displaySurface;
  PresentDisplay(state, screen);
}

void CloseSystemScreen(EngineState& state) {
  state.text.systemScreen = 0;
  state.text.systemScreenFresh = 0;
  state.text.systemBackdrop = Surface{};
}

void RestoreSystemBackdrop(EngineState& state, const shell::Rect& area) {
  Surface& backdrop = state.text.systemBackdrop;
  // No backdrop exists before the first dimming or after closing, and then the display is left as
  // it is.
  if (backdrop.pixels.empty()) return;
  shell::Rect r = ClipToScreen(state, area);
  if (r.Empty()) return;
  CopySurfaceArea(state.graphics.scene.displaySurface, backdrop, r);
}

}  // namespace tarv
