// testfunc: a development aid that ends the run showing the animation clock
// and the cell of sprite 1's picture.
#include <string>

#include "engine/control_flow_families.h"
#include "engine/script_error.h"
#include "graphics/scene_state.h"
#include "graphics/surface.h"

namespace tarv {
namespace {

const Surface* SpriteOneSurface(const EngineState& state) {
  return &state.graphics.scene.sprites[1].surface;
}

void CommandTestfunc(EngineState& state) {
  const Surface* surface = SpriteOneSurface(state);
  uint32_t clock = surface ? surface->animationClock : 0;
  int32_t cell = surface ? surface->cell : 0;
  std::string text = std::to_string(static_cast<int32_t>(clock)) + " " + std::to_string(cell);
  ReportScriptError(state, text, text);
}

}  // namespace

std::span<const CommandBinding> DevelopmentCommands() {
  static constexpr CommandBinding kCommands[] = {{"testfunc", CommandTestfunc}};
  return kCommands;
}

}  // namespace tarv
