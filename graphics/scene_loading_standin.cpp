// Stand-in until the picture loaders exist: "*" tags make their 1x1 layer
// picture, every other tag loads nothing.
#include "graphics/scene_loading.h"

#include "graphics/screen_surfaces.h"

namespace tarv {

bool LoadScenePicture(EngineState& /*state*/, Surface& surface, const std::string& tag) {
  if (!surface.tag.empty() && surface.tag == tag) {
    surface.cell = 0;
    return !surface.Empty();
  }
  ForgetPicture(surface);
  surface.tag = tag;
  if (!tag.empty() && tag[0] == '*') {
    AllocateBlankSurface(surface, 1, 1);
    surface.tag = tag;
    surface.mode = 0;
  }
  return !surface.Empty();
}

}  // namespace tarv
