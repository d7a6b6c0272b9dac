/*
 * Links the extended sprites' stored fields to the screen: it works out the square a sprite can
 * touch, checks sprite numbers and blits the visible sprites into the scene. Commands mark squares
 * as dirty when they change a sprite, and the drawing pass later reads the same array, limited to
 * the region it is given.
 */
#include "graphics/extended_sprites.h"

#include <algorithm>
#include <limits>

#include "engine/values.h"
#include "graphics/dirty_rect.h"
#include "graphics/scene_arguments.h"
#include "graphics/scene_seams.h"
#include "graphics/transform_blit.h"

namespace tarv {
namespace {

// Keeps a 64-bit edge within int32_t: a sprite at x = 2147483600 with a half side of 100 ends at
// 2147483647 instead of wrapping round.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void MarkExtendedSpriteDirty(EngineState& state, const ExtendedSprite& sprite) {
  const int64_t r = TransformedHalfSide(sprite.surface, sprite.scaleX, sprite.scaleY);
  MarkDirty(state, Saturate(sprite.x - r), Saturate(sprite.y - r), Saturate(sprite.x + r),
            Saturate(sprite.y + r));
}

int32_t ReadExtendedSpriteNumber(EngineState& state) {
  int32_t n = EvaluateExpression(state);
  if (n < 0 || n >= kExtendedSpriteCount) ReportUndefinedSprite(state, n);
  return n;
}

// Numbers 255 down to 0, so sprite 0 is frontmost.
void DrawExtendedSprites(EngineState& state, Surface& scene, const shell::Rect& region) {
  SceneState& layers = state.graphics.scene;
  if (layers.allExtendedSpritesHidden) return;
  const BlitTarget target = TargetOf(scene);
  for (int32_t n = kExtendedSpriteCount - 1; n >= 0; --n) {
    ExtendedSprite& s = layers.extendedSprites[n];
    if (s.tag.empty() || !s.visible) continue;
    TransformBlit(s.surface, target,
                  Placement{s.x, s.y, s.scaleX, s.scaleY, s.angle, s.additive != 0}, region);
  }
}

}  // namespace tarv
