// Commands of the bars and number displays; they mark rectangles and take
// effect at the next display step.
#include <array>

#include "engine/command_registry.h"
#include "engine/values.h"
#include "graphics/graphics_command_families.h"
#include "graphics/overlays.h"
#include "graphics/scene_arguments.h"

namespace tarv {
namespace {

template <size_t N>
std::array<int32_t, N> ReadNumbers(EngineState& state) {
  std::array<int32_t, N> values{};
  for (size_t i = 0; i < N; ++i) {
    if (i > 0) ExpectComma(state);
    values[i] = EvaluateExpression(state);
  }
  return values;
}

bool SlotNumberValid(int32_t n) {
  return n >= 0 && n < kOverlaySlotCount;
}

// n, value, x, y, width, height, maximum, #rrggbb
void CommandBar(EngineState& state) {
  const std::array<int32_t, 7> v = ReadNumbers<7>(state);
  ExpectComma(state);
  const uint32_t colour = ReadColourArgument(state);
  if (!SlotNumberValid(v[0])) return;
  BarSlot& bar = state.graphics.overlays.bars[v[0]];
  if (bar.x != -1) MarkBarDirty(state, bar);
  bar = BarSlot{v[1], v[2], v[3], v[4], v[5], v[6], colour};
  MarkBarDirty(state, bar);
}

void CommandBarclear(EngineState& state) {
  for (BarSlot& bar : state.graphics.overlays.bars) bar.x = -1;
}

// n, value, x, y, character width, character height, #rrggbb
void CommandPrnum(EngineState& state) {
  const std::array<int32_t, 6> v = ReadNumbers<6>(state);
  ExpectComma(state);
  const uint32_t colour = ReadColourArgument(state);
  if (!SlotNumberValid(v[0])) return;
  NumberSlot& number = state.graphics.overlays.numbers[v[0]];
  if (number.x != -1) MarkNumberDirty(state, number);
  number = NumberSlot{v[1], v[2], v[3], v[4], v[5], colour};
  MarkNumberDirty(state, number);
}

void CommandPrnumclear(EngineState& state) {
  for (NumberSlot& number : state.graphics.overlays.numbers) number.x = -1;
}

}  // namespace

std::span<const CommandBinding> OverlayCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"bar", CommandBar},
      {"barclear", CommandBarclear},
      {"prnum", CommandPrnum},
      {"prnumclear", CommandPrnumclear},
  };
  return kCommands;
}

}  // namespace tarv
