// Effect type 99: the library's "Effect" animates the change on the window.
#include <string>

#include "graphics/effect_plugin.h"
#include "plugin/plugin_calls.h"

namespace tarv {

// Returns false before anything is drawn when the library has no such function, so the caller can
// tell that no effect ran.
bool CallEffectPlugin(EngineState& state, std::string_view library, std::string_view parameters,
                      const DirtyRect& area, int32_t duration) {
  auto effect = reinterpret_cast<TarvEffectFunction>(
      state.archives.pluginLibraries.FindFunction(library, "Effect"));
  if (!effect) return false;
  // A string_view need not end in a 0 byte, but the library takes a C string; this copy lives
  // until the call returns.
  const std::string parameter_text(parameters);
  const int32_t corners[4] = {area.left, area.top, area.right, area.bottom};
  PluginCallScope scope(state);
  TarvDC display = DisplayContext(state), scene = SceneContext(state);
  effect(WindowContext(state), display, scene, display->bits, scene->bits, corners,
         parameter_text.c_str(), duration);
  return true;
}

}  // namespace tarv
