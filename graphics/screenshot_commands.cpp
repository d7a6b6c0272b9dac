// Screenshots the script takes and writes as BMP files, and the screen queries.
#include <string>

#include "engine/command_registry.h"
#include "engine/values.h"
#include "graphics/bmp_writer.h"
#include "graphics/graphics_command_families.h"
#include "graphics/picture_stretch.h"
#include "graphics/scene_arguments.h"
#include "shell/platform/resource_path.h"

namespace tarv {
namespace {

Surface& Screenshot(EngineState& state) {
  return state.graphics.overlays.screenshot;
}

// A size the surfaces refuse leaves no screenshot.
void CommandGetscreenshot(EngineState& state) {
  const int32_t w = EvaluateExpression(state);
  ExpectComma(state);
  const int32_t h = EvaluateExpression(state);
  Surface& shot = Screenshot(state);
  ResetSurface(shot);
  if (CreateSurface(shot, w, h) != SurfaceResult::Ok) {
    ResetSurface(shot);
    return;
  }
  StretchAveraged(TargetOf(state.graphics.scene.displaySurface), TargetOf(shot));
}

// Nothing is written while there is no screenshot; a file that cannot be
// written leaves any earlier one whole.
void SaveScreenshot(EngineState& state, bool keep) {
  std::string name;
  ReadStringExpression(state, name);
  Surface& shot = Screenshot(state);
  if (!shot.Empty()) (void)SaveBmp(shot, shell::PathForNewFile(name));
  if (!keep) ResetSurface(shot);
}

void CommandSavescreenshot(EngineState& state) {
  SaveScreenshot(state, false);
}
void CommandSavescreenshot2(EngineState& state) {
  SaveScreenshot(state, true);
}
void CommandDeletescreenshot(EngineState& state) {
  ResetSurface(Screenshot(state));
}

void CommandGetwindowsize(EngineState& state) {
  int32_t& width = ReadNumericTarget(state, "getwindowsizeの第一引数は数字変数です。");
  width = state.script.screenWidth;
  ExpectComma(state);
  ReadNumericTarget(state, "getwindowsizeの第二引数は数字変数です。") = state.script.screenHeight;
}

}  // namespace

std::span<const CommandBinding> ScreenshotCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"deletescreenshot", CommandDeletescreenshot}, {"getscreenshot", CommandGetscreenshot},
      {"getwindowsize", CommandGetwindowsize},       {"savescreenshot", CommandSavescreenshot},
      {"savescreenshot2", CommandSavescreenshot2},
  };
  return kCommands;
}

}  // namespace tarv
