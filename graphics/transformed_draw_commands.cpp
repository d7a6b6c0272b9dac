// Scaled, rotated and matrix drawing of a sprite or the background onto
// DisplaySurface.
#include <algorithm>
#include <array>

#include "engine/command_registry.h"
#include "engine/values.h"
#include "graphics/graphics_command_families.h"
#include "graphics/scene_arguments.h"
#include "graphics/transform_blit.h"

namespace tarv {
namespace {

// Reads N numbers, each after a comma.
template <size_t N>
std::array<int32_t, N> ReadNumbersAfterCommas(EngineState& state) {
  std::array<int32_t, N> values{};
  for (int32_t& v : values) {
    ExpectComma(state);
    v = EvaluateExpression(state);
  }
  return values;
}

void SetCell(Surface& picture, int32_t cell) {
  picture.cell = std::clamp(cell, 0, std::max(picture.cellCount, 1) - 1);
}

void CommandDrawsp2(EngineState& state) {
  const int32_t n = ReadSpriteNumber(state);
  // cell, alpha, x, y, scale x, scale y, angle
  const std::array<int32_t, 7> v = ReadNumbersAfterCommas<7>(state);
  Surface& picture = state.graphics.scene.sprites[n].surface;
  SetCell(picture, v[0]);
  const int32_t own_alpha = picture.alpha;
  picture.alpha = std::clamp(v[1], 0, 255);
  TransformBlit(picture, TargetOf(state.graphics.scene.displaySurface),
                Placement{v[2], v[3], v[4], v[5], v[6], false});
  picture.alpha = own_alpha;
}

void CommandDrawsp3(EngineState& state) {
  const int32_t n = ReadSpriteNumber(state);
  // cell, alpha, x, y, m11, m12, m21, m22
  const std::array<int32_t, 8> v = ReadNumbersAfterCommas<8>(state);
  Surface& picture = state.graphics.scene.sprites[n].surface;
  SetCell(picture, v[0]);
  MatrixBlit(picture, TargetOf(state.graphics.scene.displaySurface), v[2], v[3],
             {v[4], v[5], v[6], v[7]}, v[1]);
}

void CommandDrawbg2(EngineState& state) {
  const int32_t x = EvaluateExpression(state);
  // y, scale x, scale y, angle
  const std::array<int32_t, 4> v = ReadNumbersAfterCommas<4>(state);
  Surface& bg = state.graphics.scene.backgroundSurface;
  bg.mode = kModeCopy;
  bg.cellCount = 1;
  bg.cell = 0;
  bg.alpha = 255;
  TransformBlit(bg, TargetOf(state.graphics.scene.displaySurface),
                Placement{x, v[0], v[1], v[2], v[3], false});
}

}  // namespace

std::span<const CommandBinding> TransformedDrawCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"drawbg2", CommandDrawbg2},
      {"drawsp2", CommandDrawsp2},
      {"drawsp3", CommandDrawsp3},
  };
  return kCommands;
}

}  // namespace tarv
