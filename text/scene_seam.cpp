// The text window's side of the scene composition.
#include "text/scene_seam.h"

#include "graphics/animation.h"
#include "graphics/composition.h"
#include "graphics/dirty_rect.h"
#include "graphics/effect.h"
#include "graphics/effect_frame.h"
#include "graphics/image_loader.h"
#include "graphics/sprite_blit.h"

namespace tarv {

PixelView DisplayPixels(EngineState& state) {
  return ViewOf(state.graphics.scene.displaySurface);
}

// Clips first, so callers may pass areas that reach past the screen; nothing is shown for an empty
// one.
void PresentDisplay(EngineState& state, const shell::Rect& area) {
  shell::Rect r = ClipToScreen(state, area);
  if (r.Empty()) return;
  ShowSurfaceArea(state, state.graphics.scene.displaySurface, r);
}

void ComposeIntoDisplay(EngineState& state, const shell::Rect& area) {
  shell::Rect r = ClipToScreen(state, area);
  if (r.Empty()) return;
  // Dirty rectangles include their last pixel, shell::Rect doesn't: left 10 and right 20 become 10
  // to 19.
  DirtyRect d{r.left, r.top, r.right - 1, r.bottom - 1};
  RefreshScene(state, &d);
  SceneState& scene = state.graphics.scene;
  // The scene is composed in sceneBuffer, so the display surface needs this copy. It overwrites
  // text drawn there, and the caller has to present the area.
  CopySurfaceArea(scene.displaySurface, scene.sceneBuffer, r);
}

void RefreshTextArea(EngineState& state, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     bool window_effect) {
  // Adds to what is already marked, so areas marked earlier are refreshed along with this one.
  MarkDirty(state, left, top, right, bottom);
  if (window_effect) {
    RefreshDirty(state);
    RunWindowEffect(state);
  } else {
    ShowDirtyAtOnce(state);
  }
}

void RunAnimationStep(EngineState& state) {
  UpdateAnimations(state);
}

int32_t PictureCellWidth(const Surface& picture) {
  return VisibleCellWidth(picture);
}

void DrawPictureCell(EngineState& /*state*/, const PixelView& target, Surface& picture, int32_t x,
                     int32_t y, const shell::Rect& clip) {
  BlitSprite(picture, x, y, target, clip);
}

void LoadPicture(EngineState& state, const std::string& tag, Surface& picture) {
  LoadImage(state, picture, tag);
}

void SetWindowChipVisible(EngineState& state, int32_t sprite, bool visible) {
  if (sprite < 0 || sprite >= kSpriteCount) return;
  SpriteSlot& slot = state.graphics.scene.sprites[static_cast<size_t>(sprite)];
  // An empty slot or an unchanged state marks nothing, so repeated calls cost no redraw.
  if (slot.tag.empty() || slot.visible == (visible ? 1 : 0)) return;
  slot.visible = visible ? 1 : 0;
  MarkSpriteDirty(state, slot);
}

}  // namespace tarv
