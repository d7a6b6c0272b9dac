// Stand-in until the text subsystem draws text pictures: every cell is one
// transparent pixel and its mask.
#include "graphics/text_sprite.h"

namespace tarv {

void TextSpriteRenderer(EngineState& /*state*/, Surface& picture,
                        const TextSpriteRequest& request) {
  const int32_t cells = static_cast<int32_t>(request.colours.size());
  if (CreateSurface(picture, 2 * cells, 1) != SurfaceResult::Ok) return;
  for (int32_t c = 0; c < cells; ++c) {
    uint8_t* mask = picture.Row(0) + static_cast<size_t>(2 * c + 1) * 3;
    mask[0] = mask[1] = mask[2] = 255;
  }
}

}  // namespace tarv
