// Drawing straight onto DisplaySurface (the picture the window shows) and
// showing it: the draw family, the screen copies and blt.
#include <algorithm>
#include <cstring>

#include "engine/command_registry.h"
#include "engine/values.h"
#include "engine/wrapping_math.h"
#include "graphics/button_sheet.h"
#include "graphics/effect_frame.h"
#include "graphics/graphics_command_families.h"
#include "graphics/picture_stretch.h"
#include "graphics/scene_arguments.h"
#include "graphics/scene_background.h"
#include "graphics/screen_surfaces.h"
#include "graphics/sprite_blit.h"
#include "shell/platform/platform.h"
#include "text/text_window_ops.h"

namespace tarv {
namespace {

Surface& Display(EngineState& state) {
  return state.graphics.scene.displaySurface;
}

void CommandDrawclear(EngineState& state) {
  // Only DisplaySurface changes; the window keeps its picture until something such as CommandDraw
  // shows the surface.
  FillSurface(Display(state), 0);
}

void CommandDrawfill(EngineState& state) {
  // The cast keeps the low eight bits instead of limiting the value: 256 becomes 0 and -1 becomes
  // 255. The three bytes are then packed as 0xRRGGBB.
  const uint32_t r = static_cast<uint8_t>(EvaluateExpression(state));
  ExpectComma(state);
  const uint32_t g = static_cast<uint8_t>(EvaluateExpression(state));
  ExpectComma(state);
  const uint32_t b = static_cast<uint8_t>(EvaluateExpression(state));
  FillSurface(Display(state), r << 16 | g << 8 | b);
}

void CommandDrawbg(EngineState& state) {
  CopySurfaceArea(Display(state), state.graphics.scene.backgroundSurface, ScreenRect(state));
}

void CommandDrawsp(EngineState& state) {
  const int32_t n = ReadSpriteNumber(state);
  int32_t values[4] = {};  // cell, alpha, x, y
  for (int32_t& v : values) {
    ExpectComma(state);
    v = EvaluateExpression(state);
  }
  Surface& picture = state.graphics.scene.sprites[n].surface;
  // Taking at least one cell keeps the upper bound from falling below 0, which std::clamp
  // requires: a count of 0 gives cell 0, and cell 5 of 3 becomes 2. Cell and alpha are written to
  // the sprite itself, so they stay set after the command.
  picture.cell = std::clamp(values[0], 0, std::max(picture.cellCount, 1) - 1);
  picture.alpha = std::clamp(values[1], 0, 255);
  BlitSprite(picture, values[2], values[3], Display(state), ScreenRect(state));
}

void CommandDrawtext(EngineState& state) {
  DrawTextWindow(state, TargetOf(Display(state)), ScreenRect(state));
}

void CommandDraw(EngineState& state) {
  ShowSurfaceArea(state, Display(state), ScreenRect(state));
}

void CommandOfscpy(EngineState& state) {
  CopyFromWindow(state, Display(state), ScreenRect(state));
}

// The screen as shown becomes the background; with a bgalia placement the
// background holds the placed part, so the next composition puts the same
// pixels back where they were.
void CommandBgcpy(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  // This overwrites DisplaySurface with the window's pixels, so drawing that was never shown is
  // lost from the screen area.
  CopyFromWindow(state, scene.displaySurface, ScreenRect(state));
  Surface& bg = scene.backgroundSurface;
  if (scene.bgaliaX != -1) {
    AllocateBlankSurface(bg, scene.bgaliaWidth, scene.bgaliaHeight);
    // Taken after the allocation, because the target has to describe the new pixels and size.
    BlitTarget target = TargetOf(bg);
    Surface& display = scene.displaySurface;
    // BlitSprite takes its drawing settings from the source surface, so DisplaySurface is made a
    // plain one-cell copy source for this call and gets its own values back afterwards.
    const int32_t saved_mode = display.mode, saved_alpha = display.alpha,
                  saved_cells = display.cellCount, saved_cell = display.cell;
    display.mode = kModeCopy;
    display.alpha = -1;
    display.cellCount = 1;
    display.cell = 0;
    // The negative offset moves the placed part to the corner: with a placement at 100, 50,
    // display pixel (100, 50) lands on background pixel (0, 0).
    BlitSprite(display, -scene.bgaliaX, -scene.bgaliaY, target,
               shell::Rect{0, 0, target.width, target.height});
    display.mode = saved_mode, display.alpha = saved_alpha;
    display.cellCount = saved_cells, display.cell = saved_cell;
  } else {
    AllocateBlankSurface(bg, state.script.screenWidth, state.script.screenHeight);
    CopySurfaceArea(bg, scene.displaySurface, ScreenRect(state));
  }
  bg.mode = kModeCopy;
  // With the old tag left in place, LoadImageTag would take a request for the previous picture as
  // already loaded and keep the copied pixels.
  bg.tag.clear();
  scene.backgroundTag = std::string(kCopiedBackgroundTag);
}

// Draws into the window picture directly, so DisplaySurface does not receive the result and a
// later CommandDraw can cover it.
void CommandBlt(EngineState& state) {
  int32_t values[8] = {};  // dx, dy, dw, dh, sx, sy, sw, sh
  for (int i = 0; i < 6; ++i) {
    if (i > 0) ExpectComma(state);
    values[i] = EvaluateExpression(state);
  }
  // Without a source size the destination size is used, so a 64 by 32 target reads 64 by 32 pixels
  // unscaled. A given source width makes the height compulsory.
  values[6] = values[2];
  values[7] = values[3];
  if (ReadOptionalNumber(state, values[6])) {
    ExpectComma(state);
    values[7] = EvaluateExpression(state);
  }
  Surface* sheet = ButtonSheetPicture(state);
  // Checked only after all arguments are read, so the script position is past them even when
  // nothing is drawn.
  if (sheet == nullptr) return;
  // Both rectangles hold edges, not sizes; the saturating sums keep a huge width from wrapping to
  // a right edge left of the start.
  const shell::Rect drawn =
      StretchCopy(*sheet,
                  shell::Rect{values[4], values[5], SaturatingAdd(values[4], values[6]),
                              SaturatingAdd(values[5], values[7])},
                  TargetOf(state.platform->WindowPicture()),
                  shell::Rect{values[0], values[1], SaturatingAdd(values[0], values[2]),
                              SaturatingAdd(values[1], values[3])});
  PresentArea(state, drawn);
}

}  // namespace

std::span<const CommandBinding> OffscreenCommands() {
  // Static storage keeps the returned span valid after the call. The copy commands are listed
  // under two spellings that share a handler.
  static constexpr CommandBinding kCommands[] = {
      {"bgcopy", CommandBgcpy},      {"bgcpy", CommandBgcpy},   {"blt", CommandBlt},
      {"draw", CommandDraw},         {"drawbg", CommandDrawbg}, {"drawclear", CommandDrawclear},
      {"drawfill", CommandDrawfill}, {"drawsp", CommandDrawsp}, {"drawtext", CommandDrawtext},
      {"ofscopy", CommandOfscpy},    {"ofscpy", CommandOfscpy},
  };
  return kCommands;
}

}  // namespace tarv
