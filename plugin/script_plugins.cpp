// exec_dll: a script plug-in's "TarvPlugInMain", run once.
#include <string>

#include "engine/script_error.h"
#include "engine/values.h"
#include "graphics/effect_frame.h"
#include "plugin/plugin_calls.h"
#include "plugin/plugin_hooks.h"
#include "shell/platform/platform.h"

namespace tarv {

void ExecDll(EngineState& state) {
  std::string text;
  ReadStringExpression(state, text);
  std::string_view library, parameters;
  SplitLibraryText(text, library, parameters);
  auto main_function = reinterpret_cast<TarvPlugInMainFunction>(
      state.archives.pluginLibraries.FindFunction(library, "TarvPlugInMain"));
  // ScriptError must not return here, since the null pointer would be called below.
  if (!main_function) ScriptError(state, "エラー", "exec_dllへのDLL指定が不正です");
  // Without a slash the view is empty and has no data pointer; the copy gives the plug-in a valid,
  // terminated empty string instead.
  const std::string parameter_text(parameters);
  TextResultBuffer text_result;
  FillTextResult(state, text_result);
  int32_t repaint = 0;
  {
    PluginCallScope scope(state);
    repaint = main_function(ProgramModule(), state.platform, parameter_text.c_str(),
                            &state.control.lastResult, text_result.data());
  }
  TakeTextResult(state, text_result);
  // The window repaints from the display surface, as after being uncovered.
  if (repaint == 1 && ScreenSurfacesReady(state)) {
    ShowSurfaceArea(state, state.graphics.scene.displaySurface, ScreenRect(state));
  }
}

}  // namespace tarv
