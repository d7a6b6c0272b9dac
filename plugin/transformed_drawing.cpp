/*
 * Guards the transform blit: an empty picture or target returns false untouched, otherwise the
 * placement is passed on and the result is true.
 */
#include "plugin/transformed_drawing.h"

#include "graphics/transform_blit.h"

namespace tarv {

bool DrawTransformed(EngineState& /*state*/, Surface& picture, Surface& target, int32_t x,
                     int32_t y, int32_t scale_x, int32_t scale_y, int32_t angle) {
  if (picture.Empty() || target.Empty()) return false;
  TransformBlit(picture, TargetOf(target), Placement{x, y, scale_x, scale_y, angle, false});
  return true;
}

}  // namespace tarv
