// Layer plug-ins: setlayer and layermessage, the calls composition and the
// periodic step make, and the start and end notifications.
#include <string>

#include "engine/script_error.h"
#include "engine/subsystem_hooks.h"
#include "engine/values.h"
#include "graphics/dirty_rect.h"
#include "graphics/scene_seams.h"
#include "plugin/plugin_calls.h"
#include "plugin/plugin_hooks.h"
#include "shell/platform/process_exit.h"

namespace tarv {
namespace {

// Maps a script's layer number to its slot. Valid numbers are 0 to 31; anything else, negatives
// included, gives null, so callers test the result before using it.
LayerSlot* Layer(EngineState& state, int32_t n) {
  if (n < 0 || n >= kLayerSlotCount) return nullptr;
  return &state.plugins.layers[n];
}

template <typename Function>
Function As(void* p) {
  return reinterpret_cast<Function>(p);
}

}  // namespace

void SetLayer(EngineState& state) {
  const int32_t n = EvaluateExpression(state);
  ExpectComma(state);
  const int32_t interval = EvaluateExpression(state);
  ExpectComma(state);
  std::string text;
  // All three arguments are read before the number is checked, in the order the script writes
  // them.
  ReadStringExpression(state, text);
  LayerSlot* slot = Layer(state, n);
  // ScriptError must not return here, because the code below dereferences slot.
  if (!slot) ScriptError(state, "エラー", "レイヤ番号が不正です");
  // Both views point into text, which dies when this function returns; that is why the parameters
  // are copied into the slot further down.
  std::string_view library, parameters;
  SplitLibraryText(text, library, parameters);
  PluginLibraryCache& libraries = state.archives.pluginLibraries;
  *slot = {};
  // The reset just above also put lastTick back to 0, so the first timer check measures from time
  // 0 and not from an earlier registration.
  slot->interval = interval;
  slot->parameters.assign(parameters);
  slot->initialize = libraries.FindFunction(library, "Initialize");
  slot->finalize = libraries.FindFunction(library, "Finalize");
  slot->draw = libraries.FindFunction(library, "Draw");
  slot->timer = libraries.FindFunction(library, "Timer");
  slot->message = libraries.FindFunction(library, "Message");
}

void LayerMessage(EngineState& state) {
  const int32_t n = EvaluateExpression(state);
  ExpectComma(state);
  std::string text;
  ReadStringExpression(state, text);
  LayerSlot* slot = Layer(state, n);
  // A number out of range and a library without a Message export end in the same error; the null
  // test has to come first.
  if (!slot || !slot->message) {
    ScriptError(state, "エラー", "そのレイヤにはメッセージ関数がありません。");
  }
  TextResultBuffer text_result;
  FillTextResult(state, text_result);
  int32_t redraw = 0;
  {
    // The inner block ends the scope right after the call, so the engine is reachable from
    // exported functions only while Message runs.
    PluginCallScope scope(state);
    redraw = As<TarvLayerMessageFunction>(slot->message)(text.c_str(), &state.control.lastResult,
                                                         text_result.data());
  }
  TakeTextResult(state, text_result);
  if (redraw != 0) MarkWholeScreenDirty(state);
}

void DrawLayerSprite(EngineState& state, int32_t layer, Surface& scene, const shell::Rect& region) {
  // An unused slot, a library without Draw and an empty region are all skipped silently, as this
  // runs during composition.
  LayerSlot* slot = Layer(state, layer);
  if (!slot || !slot->draw || region.Empty()) return;
  // The plug-in takes the pixels for a screen-sized 24-bit picture.
  if (scene.bitsPerPixel != 24 || scene.width != state.script.screenWidth ||
      scene.height != state.script.screenHeight) {
    return;
  }
  const int32_t area[4] = {region.left, region.top, region.right, region.bottom};
  PluginCallScope scope(state);
  As<TarvLayerDrawFunction>(slot->draw)(scene.pixels.data(), area);
}

bool TickLayerPlugin(EngineState& state, int32_t layer, uint32_t now) {
  LayerSlot* slot = Layer(state, layer);
  if (!slot || !slot->timer || slot->interval <= 0) return false;
  // Unsigned subtraction keeps the elapsed time right when the clock wraps: now 5 and lastTick
  // 0xFFFFFFF0 give 21. The interval must be exceeded, so with interval 100 and lastTick 1000 the
  // timer waits at 1100 and runs at 1101.
  if (now - slot->lastTick <= static_cast<uint32_t>(slot->interval)) return false;
  // Stored before the call and set to now, so missed intervals are not made up: a check that comes
  // 350 ms late still makes one call.
  slot->lastTick = now;
  PluginCallScope scope(state);
  return As<TarvLayerTimerFunction>(slot->timer)() != 0;
}

void NotifyPluginsStart(EngineState& state) {
  PluginState& plugins = state.plugins;
  // Clearing the flag lets the Finalize functions run again after a new start, while the exit hook
  // below is registered only once.
  plugins.endNotified = 0;
  if (!plugins.exitHookRegistered) {
    // Every way out of the process (end, an error, closing the window)
    // finalises the layers once.
    plugins.exitHookRegistered = 1;
    // The hook keeps a reference to state, so the state must still exist when exit cleanups run.
    shell::RegisterExitCleanup([&state] { NotifyPluginsEnd(state); });
  }
  for (LayerSlot& slot : plugins.layers) {
    if (!slot.initialize) continue;
    PluginCallScope scope(state);
    As<TarvLayerInitializeFunction>(slot.initialize)(slot.parameters.c_str());
  }
}

void NotifyPluginsEnd(EngineState& state) {
  PluginState& plugins = state.plugins;
  if (plugins.endNotified) return;
  // Set before the loop, so a second call made while a Finalize function is running returns at
  // once.
  plugins.endNotified = 1;
  for (LayerSlot& slot : plugins.layers) {
    if (!slot.finalize) continue;
    PluginCallScope scope(state);
    As<TarvLayerFinalizeFunction>(slot.finalize)();
  }
}

}  // namespace tarv
