// RunEffect: the preparation shared by every effect, the dispatch by type and
// the ending that leaves the new picture on the window.
#include <algorithm>
#include <string>

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "graphics/composition.h"
#include "graphics/dirty_rect.h"
#include "graphics/effect.h"
#include "graphics/effect_frame.h"
#include "graphics/effect_plugin.h"
#include "graphics/effect_types.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

bool PlayerSkipping(const EngineState& state) {
  return state.text.skipMode != 0;
}



// The area an effect plays over: DirtyRect or the whole screen, its width and
// height cut at the screen's right and bottom edges.
shell::Rect TakeArea(EngineState& state, EffectArea which) {
  DirtyRect& dirty = state.graphics.scene.dirty;
  const int32_t w = state.script.screenWidth, h = state.script.screenHeight;
  // This is a copy, so emptying DirtyRect on the next line does not lose the area.
  DirtyRect d = which == EffectArea::WholeScreen ? DirtyRect{0, 0, w - 1, h - 1} : dirty;
  dirty = {};
  // Turns inclusive corners into a size, in 64 bits so that it cannot overflow: 10 to 19 gives a
  // width of 10 and an exclusive right edge of 20.
  int64_t width = int64_t{d.right} - d.left + 1, height = int64_t{d.bottom} - d.top + 1;
  width = std::min<int64_t>(width, int64_t{w} - d.left);
  height = std::min<int64_t>(height, int64_t{h} - d.top);
  if (width <= 0 || height <= 0) return {};
  return {d.left, d.top, static_cast<int32_t>(d.left + width),
          static_cast<int32_t>(d.top + height)};
}

void PauseAfterEffect(EngineState& state) {
  int32_t pause = state.graphics.effects.pauseMs;
  if (pause > 0) state.platform->Sleep(static_cast<uint32_t>(pause));
}

// Shows the area of SceneBuffer through DisplaySurface.
void ShowNewPicture(EngineState& state, const shell::Rect& area) {
  SceneState& scene = state.graphics.scene;
  // DisplaySurface is brought up to date along with the window, because the next effect takes it
  // as the old picture.
  CopySurfaceArea(scene.displaySurface, scene.sceneBuffer, area);
  ShowSurfaceArea(state, scene.displaySurface, area);
}

void RunPluginEffect(EngineState& state, int32_t duration, std::string_view text,
                     EffectArea which) {
  const int32_t w = state.script.screenWidth, h = state.script.screenHeight;
  // The plug-in takes inclusive corners, so DirtyRect is read directly here instead of through
  // TakeArea and is emptied only after the call.
  DirtyRect d =
      which == EffectArea::WholeScreen ? DirtyRect{0, 0, w - 1, h - 1} : state.graphics.scene.dirty;
  d.left = std::clamp(d.left, 0, w - 1);
  d.right = std::clamp(d.right, 0, w - 1);
  d.top = std::clamp(d.top, 0, h - 1);
  d.bottom = std::clamp(d.bottom, 0, h - 1);
  // Both cuts can apply: 1600 becomes 800 at speed 1 and then 100 while skipping.
  if (state.graphics.effects.speed == 1) duration /= 2;
  if (PlayerSkipping(state)) duration /= 8;
  // The text is split at its first slash into library and parameters; without a slash all of it
  // names the library.
  size_t slash = text.find('/');
  std::string_view library = text.substr(0, slash);
  std::string_view parameters =
      slash == std::string_view::npos ? std::string_view{} : text.substr(slash + 1);
  if (!CallEffectPlugin(state, library, parameters, d, duration)) {
    ScriptError(state, "エラー", "エフェクトに指定したDLLが不正です");
  }
  // Adding 1 turns the inclusive corners into the exclusive edges of a Rect. Whatever the plug-in
  // drew, the area ends up showing SceneBuffer.
  ShowNewPicture(state, {d.left, d.top, d.right + 1, d.bottom + 1});
  state.graphics.scene.dirty = {};
  PauseAfterEffect(state);
}

}  // namespace

void RunEffect(EngineState& state, int32_t type, int32_t duration, std::string_view mask,
               EffectArea which) {
  const EffectState& fx = state.graphics.effects;
  const bool skipping = PlayerSkipping(state);
  // When effects are cut, type 99 skips this branch and is turned into type 1 further down.
  if (type == 99 && fx.speed != 2 && !(fx.cutWhileSkipping && skipping)) {
    RunPluginEffect(state, duration, mask, which);
    return;
  }
  if (type == -1) ScriptError(state, "エラー", "未定義のエフェクトを使いました");
  // Returns before TakeArea, so DirtyRect keeps its contents and the change waits for a later
  // display step.
  if (type == 0) return;

  shell::Rect area = TakeArea(state, which);
  int64_t d = duration;
  if (fx.speed == 1) d /= 2;
  if (fx.speed == 2) type = 1;
  // Tested after the speed override but before the skipping one: a missing mask goes unreported at
  // speed 2, yet is still an error when skipping cuts the effect.
  if ((type == 15 || type == 18) && mask.empty()) {
    ScriptError(state, "エラー", "エフェクトの三番目の画像指定がありません。");
  }
  if (skipping) {
    if (fx.cutWhileSkipping) {
      type = 1;
    } else {
      d /= 8;
    }
  }
  if (area.Empty() || !ScreenSurfacesReady(state)) return;

  switch (type) {
    case 1:
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      RunBlinds(state, type, d, area);
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      RunDiagonalWipe(state, type, d, area);
      break;
    case 10:
      RunCrossfade(state, d, area);
      break;
    case 11:
    case 12:
    case 13:
    case 14:
      // These scroll the whole window picture, so all of it is new afterwards.
      RunScroll(state, type, d);
      area = ScreenRect(state);
      break;
    case 15:
      RunHardMaskWipe(state, d, mask, area);
      break;
    case 16:
      RunMosaicOut(state, d);
      return;
    case 17:
      RunMosaicIn(state, d);
      // The mosaic covers the whole screen, not just the dirty area, so the sharp picture has to
      // replace all of it.
      area = ScreenRect(state);
      break;
    case 18:
      RunSoftMaskFade(state, d, mask, area);
      break;
    case 90:
      RunHold(state, d);
      return;
    default:
      ScriptError(state, "エラー", "不正なエフェクト番号です。EFFECT命令をチェックしてください。");
  }
  // For type 1 this is the whole effect. For the others it completes the picture, since the mask
  // effects, for one, can stop before their last pixels have changed.
  ShowNewPicture(state, area);
  if (type != 1) PauseAfterEffect(state);
}

// A comma changes the meaning of the first number: "10, 500" plays type 10 for 500 ms, while "10"
// alone plays entry 10 of the effect table.
void DisplayStep(EngineState& state, bool composed) {
  int32_t n = ReadNumberValue(state);
  SkipBlanks(state);
  if (PeekByte(state) == ',') {
    ExpectComma(state);
    int32_t duration = ReadNumberValue(state);
    std::string mask;
    SkipBlanks(state);
    if (PeekByte(state) == ',') {
      ExpectComma(state);
      ReadStringExpression(state, mask);
    }
    // Composing waits until all arguments are read and comes before RunEffect, which only copies
    // from SceneBuffer.
    if (!composed) RefreshDirty(state);
    RunEffect(state, n, duration, mask);
    return;
  }
  // Nothing is composed or shown, so changes keep gathering in DirtyRect until a later command
  // displays them together.
  if (n == 0) return;
  if (n < 0 || n >= kEffectTableSize) {
    ScriptError(state, "エラー", "未定義のエフェクトを使いました");
  }
  if (!composed) RefreshDirty(state);
  // An entry whose type is -1 passes the range check above and is reported by RunEffect.
  const EffectEntry& e = state.graphics.effects.table.entries[n];
  RunEffect(state, e.type, e.duration, e.mask);
}

void OptionalDisplayStep(EngineState& state) {
  SkipBlanks(state);
  // Without a comma only blanks have been consumed, and the command ends with no display step.
  if (PeekByte(state) != ',') return;
  ExpectComma(state);
  DisplayStep(state);
}

void RunWindowEffect(EngineState& state) {
  const WindowEffect& w = state.graphics.effects.windowEffect;
  // With a duration the number is an effect type; without one it is an index into the effect
  // table, checked like the one in DisplayStep.
  if (w.hasDuration) {
    RunEffect(state, w.number, w.duration, w.mask);
    return;
  }
  if (w.number == 0) return;
  if (w.number < 0 || w.number >= kEffectTableSize) {
    ScriptError(state, "エラー", "未定義のエフェクトを使いました");
  }
  const EffectEntry& e = state.graphics.effects.table.entries[w.number];
  RunEffect(state, e.type, e.duration, e.mask);
}

void ShowDirtyAtOnce(EngineState& state) {
  RefreshDirty(state);
  const EffectEntry& e = state.graphics.effects.table.entries[1];
  RunEffect(state, e.type, e.duration, e.mask);
}

}  // namespace tarv
