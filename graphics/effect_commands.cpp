// Commands of the transition effects, the shakes and the repaint.
#include <string>

#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "graphics/composition.h"
#include "graphics/effect.h"
#include "graphics/graphics_command_families.h"
#include "graphics/quake.h"
#include "graphics/scene_arguments.h"

namespace tarv {
namespace {

// Reads "n, type", then a duration and possibly a mask. Only entries 2 to 255 can be defined, so
// entry 1, which ShowDirtyAtOnce plays, cannot be changed from here.
void CommandEffect(EngineState& state) {
  int32_t n = EvaluateExpression(state);
  if (n < 2 || n > 255) {
    ScriptError(state, "パラメータエラー", "effect命令の第一パラメータは2～255です。");
  }
  EffectEntry& e = state.graphics.effects.table.entries[n];
  ExpectComma(state);
  e.type = EvaluateExpression(state);
  // Cleared before the early return for type 1, so redefining an entry leaves no old duration or
  // mask behind.
  e.duration = 0;
  e.mask.clear();
  if (e.type == 1) return;
  ExpectComma(state);
  e.duration = EvaluateExpression(state);
  // Masks belong to types 15 and 18; a plug-in effect (99) takes its
  // library and parameters in the same place.
  if (e.type == 15 || e.type == 18 || CommaFollows(state)) {
    // For types 15 and 18 this runs even when no comma follows, because their mask is required;
    // for other types the argument is optional.
    ExpectComma(state);
    ReadStringExpression(state, e.mask);
  }
}

void CommandSeteffectspeed(EngineState& state) {
  // RunEffect halves durations at speed 1 and turns every effect it plays into type 1 at speed 2.
  state.graphics.effects.speed = EvaluateExpression(state);
}

void CommandGeteffectspeed(EngineState& state) {
  ReadNumericTarget(state, "geteffectspeedの第一引数は数字変数です。") =
      state.graphics.effects.speed;
}

void CommandEffectcut(EngineState& state) {
  // From now on RunEffect plays type 1 instead of the requested effect while skipMode is nonzero.
  state.graphics.effects.cutWhileSkipping = 1;
}

void CommandWindoweffect(EngineState& state) {
  WindowEffect& w = state.graphics.effects.windowEffect;
  w.number = EvaluateExpression(state);
  w.hasDuration = 0;
  w.duration = 0;
  w.mask.clear();
  // A duration changes what the number means. "10, 500" makes RunWindowEffect play type 10 for 500
  // ms, while a lone "10" makes it play whatever entry 10 of the effect table holds.
  if (ReadOptionalNumber(state, w.duration)) {
    w.hasDuration = 1;
    if (CommaFollows(state)) {
      ExpectComma(state);
      ReadStringExpression(state, w.mask);
    }
  }
}

// Separate statements fix the reading order, since each evaluation moves on through the script
// text.
void ReadTwoNumbers(EngineState& state, int32_t& a, int32_t& b) {
  a = EvaluateExpression(state);
  ExpectComma(state);
  b = EvaluateExpression(state);
}

void CommandQuake(EngineState& state) {
  int32_t amplitude = 0, duration = 0;
  ReadTwoNumbers(state, amplitude, duration);
  Quake(state, amplitude, duration);
}

void CommandQuakex(EngineState& state) {
  int32_t passes = 0, duration = 0;
  ReadTwoNumbers(state, passes, duration);
  QuakeAlong(state, true, passes, duration);
}

void CommandQuakey(EngineState& state) {
  int32_t passes = 0, duration = 0;
  ReadTwoNumbers(state, passes, duration);
  QuakeAlong(state, false, passes, duration);
}

void CommandFlushout(EngineState& state) {
  FlushOut(state, EvaluateExpression(state));
}

void CommandRepaint(EngineState& state) {
  // The scene must be composed first, because RunEffect only copies from SceneBuffer. Type 1 then
  // shows the whole screen in one step and empties DirtyRect.
  RefreshScene(state, nullptr);
  RunEffect(state, 1, 0, {}, EffectArea::WholeScreen);
}

}  // namespace

std::span<const CommandBinding> EffectCommands() {
  // Static storage keeps the returned span valid after the function ends.
  static constexpr CommandBinding kCommands[] = {
      {"effect", CommandEffect},
      {"effectcut", CommandEffectcut},
      {"flushout", CommandFlushout},
      {"geteffectspeed", CommandGeteffectspeed},
      {"quake", CommandQuake},
      {"quakex", CommandQuakex},
      {"quakey", CommandQuakey},
      {"repaint", CommandRepaint},
      {"seteffectspeed", CommandSeteffectspeed},
      {"windoweffect", CommandWindoweffect},
      {"yugami", CommandFlushout},
  };
  return kCommands;
}

}  // namespace tarv
