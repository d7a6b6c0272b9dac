/*
 * Pictures come back from the tags the layers hold, from the background up to the extended
 * sprites; slots with an empty tag are passed over.
 */
#include "graphics/scene_restore.h"

#include <string>

#include "graphics/dirty_rect.h"
#include "graphics/image_loader.h"
#include "graphics/scene_background.h"

namespace tarv {
namespace {

void Reload(EngineState& state, Surface& surface, const std::string& tag) {
  // Held across the load and put back, so the slot's values win over whatever LoadImage leaves.
  const int32_t cell = surface.cell, alpha = surface.alpha;
  // This is the surface's cache key, a string apart from the slot's tag passed in, so emptying it
  // forces a real load and leaves the argument intact.
  surface.tag.clear();
  LoadImage(state, surface, tag);
  surface.cell = cell;
  surface.alpha = alpha;
}

}  // namespace

void ReloadLayerPictures(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  scene.backgroundSurface.tag.clear();
  ApplyBackground(state, scene.backgroundTag);
  for (StandingPicture& p : scene.standing) {
    if (!p.tag.empty()) Reload(state, p.surface, p.tag);
  }
  for (SpriteSlot& s : scene.sprites) {
    if (!s.tag.empty()) Reload(state, s.surface, s.tag);
  }
  for (ExtendedSprite& s : scene.extendedSprites) {
    if (!s.tag.empty()) Reload(state, s.surface, s.tag);
  }
  MarkWholeScreenDirty(state);
}

}  // namespace tarv
