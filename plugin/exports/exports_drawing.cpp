// Exported functions: drawing onto the display surface and the scene buffer.
#include <algorithm>

#include "graphics/screen_surfaces.h"
#include "graphics/sprite_blit.h"
#include "plugin/exports/export_support.h"
#include "plugin/transformed_drawing.h"

using tarv::EngineOfPluginCall;
using tarv::EngineState;

namespace {

tarv::Surface& Display(EngineState& state) {
  return state.graphics.scene.displaySurface;
}

tarv::shell::Rect WholeOf(const tarv::Surface& s) {
  return {0, 0, s.width, s.height};
}

// Shared by DrawClear and DrawFill. The display's tag is cleared along with the pixels it went
// with.
int32_t Fill(uint32_t rgb) {
  EngineState* state = EngineOfPluginCall();
  if (!state) return 0;
  tarv::Surface& display = Display(*state);
  tarv::FillSurface(display, rgb);
  display.tag.clear();
  return 1;
}

}  // namespace

// A plain pixel copy to the top left corner, without scaling or alpha; returns 0 when there is no
// current plug-in call or the copy is refused.
TARV_EXPORT int32_t DrawBG(void) {
  EngineState* state = EngineOfPluginCall();
  if (!state) return 0;
  return tarv::CopyPictureTo(state->graphics.scene.backgroundSurface, tarv::DisplayContext(*state))
             ? 1
             : 0;
}

TARV_EXPORT int32_t DrawBG2(int32_t x, int32_t y, int32_t scale_x, int32_t scale_y, int32_t angle) {
  EngineState* state = EngineOfPluginCall();
  if (!state) return 0;
  tarv::Surface& bg = state->graphics.scene.backgroundSurface;
  // The background is drawn as one opaque cell in copy mode. These settings are made on the
  // scene's own surface and remain after the call.
  bg.mode = tarv::kModeCopy;
  bg.cellCount = 1;
  bg.cell = 0;
  bg.alpha = 255;
  return tarv::DrawTransformed(*state, bg, Display(*state), x, y, scale_x, scale_y, angle) ? 1 : 0;
}

// Cell and alpha are written into the sprite's slot, not to a copy, so they last beyond this draw
// and a later save point records them.
TARV_EXPORT int32_t DrawSP(int32_t sprite, int32_t cell, int32_t alpha, int32_t x, int32_t y) {
  EngineState* state = EngineOfPluginCall();
  tarv::SpriteSlot* slot = state ? tarv::ExportedSprite(*state, sprite) : nullptr;
  // A slot exists only if the engine does, so this one test also covers the use of state below.
  if (!slot) return 0;
  tarv::SetCellAndAlpha(slot->surface, cell, alpha);
  tarv::Surface& display = Display(*state);
  tarv::BlitSprite(slot->surface, x, y, display, WholeOf(display));
  return 1;
}

// Like DrawSP, it changes the slot's cell and alpha, and they stay changed even when the
// transformed drawing fails and 0 is returned.
TARV_EXPORT int32_t DrawSP2(int32_t sprite, int32_t cell, int32_t alpha, int32_t x, int32_t y,
                            int32_t scale_x, int32_t scale_y, int32_t angle) {
  EngineState* state = EngineOfPluginCall();
  tarv::SpriteSlot* slot = state ? tarv::ExportedSprite(*state, sprite) : nullptr;
  if (!slot) return 0;
  tarv::SetCellAndAlpha(slot->surface, cell, alpha);
  return tarv::DrawTransformed(*state, slot->surface, Display(*state), x, y, scale_x, scale_y,
                               angle)
             ? 1
             : 0;
}

// Draws into the scene buffer instead of the display surface. Note that alpha comes last here,
// while DrawSP takes it before x and y.
TARV_EXPORT int32_t RenderSprite(int32_t sprite, int32_t cell, int32_t x, int32_t y,
                                 int32_t alpha) {
  EngineState* state = EngineOfPluginCall();
  tarv::SpriteSlot* slot = state ? tarv::ExportedSprite(*state, sprite) : nullptr;
  if (!slot) return 0;
  tarv::Surface& picture = slot->surface;
  tarv::SetCellAndAlpha(picture, cell, alpha);
  tarv::Surface& scene = state->graphics.scene.sceneBuffer;
  // The area covers just the sprite: at x 100 with a visible cell width of 50 it runs from 100 to
  // 150.
  const tarv::shell::Rect own{x, y, x + tarv::VisibleCellWidth(picture), y + picture.height};
  tarv::BlitSprite(picture, x, y, scene, own);
  return 1;
}

TARV_EXPORT int32_t DrawClear(void) {
  return Fill(0);
}

TARV_EXPORT int32_t DrawFill(int32_t red, int32_t green, int32_t blue) {
  // Clamping keeps a component from spilling into its neighbour: 300, 128, -5 becomes 0xFF8000.
  auto component = [](int32_t c) { return static_cast<uint32_t>(std::clamp(c, 0, 255)); };
  return Fill(component(red) << 16 | component(green) << 8 | component(blue));
}
