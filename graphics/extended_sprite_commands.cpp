// Commands of the extended sprites.
#include <algorithm>
#include <string>

#include "engine/command_registry.h"
#include "engine/values.h"
#include "graphics/dirty_rect.h"
#include "graphics/extended_sprites.h"
#include "graphics/graphics_command_families.h"
#include "graphics/image_loader.h"
#include "graphics/scene_arguments.h"
#include "graphics/scene_seams.h"

namespace tarv {
namespace {

// Adds through unsigned values, because signed overflow is undefined: 2147483647 + 1 gives
// -2147483648.
int32_t WrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// One correction of 360 only: 720 stays 360.
int32_t NormaliseAngle(int32_t angle) {
  if (angle >= 360) return angle - 360;
  if (angle < 0) return angle + 360;
  return angle;
}

// Expects n to be in range already, as ReadExtendedSpriteNumber checks it; only the empty tag,
// meaning an unused slot, is tested here.
ExtendedSprite& UsedExtendedSprite(EngineState& state, int32_t n) {
  ExtendedSprite& s = state.graphics.scene.extendedSprites[n];
  if (s.tag.empty()) ReportUndefinedSprite(state, n);
  return s;
}

// Common body of the four load commands, which differ only in the two flags. All arguments are
// read before the sprite changes, since the expressions are evaluated from the running script.
void LoadExtendedSprite(EngineState& state, int32_t visible, int32_t additive) {
  const int32_t n = ReadExtendedSpriteNumber(state);
  ExpectComma(state);
  std::string tag;
  ReadStringExpression(state, tag);
  int32_t values[5] = {};  // x, y, scale x, scale y, angle
  for (int32_t& v : values) {
    ExpectComma(state);
    v = EvaluateExpression(state);
  }
  int32_t alpha = 255;
  ReadOptionalNumber(state, alpha);
  HideTextWindowForChange(state, false);

  ExtendedSprite& s = state.graphics.scene.extendedSprites[n];
  // The old square is computed from the present position, scale and surface, so it must be marked
  // before these are overwritten.
  if (!s.tag.empty() && s.visible) MarkExtendedSpriteDirty(state, s);
  s.tag = tag;
  s.x = values[0];
  s.y = values[1];
  s.scaleX = values[2];
  s.scaleY = values[3];
  s.angle = values[4];
  LoadImage(state, s.surface, tag);
  // Clamped to a byte's range, so 300 is stored as 255.
  s.surface.alpha = std::clamp(alpha, 0, 255);
  s.additive = additive;
  s.visible = visible;
  if (visible) MarkExtendedSpriteDirty(state, s);
}

void CommandLsp2(EngineState& state) {
  LoadExtendedSprite(state, 1, 0);
}
void CommandLsph2(EngineState& state) {
  LoadExtendedSprite(state, 0, 0);
}
void CommandLsp2add(EngineState& state) {
  LoadExtendedSprite(state, 1, 1);
}
void CommandLsph2add(EngineState& state) {
  LoadExtendedSprite(state, 0, 1);
}

// Marks first, because the square is derived from the surface that is about to be reset. The empty
// tag then makes drawing and later commands treat the slot as unused; position, scale and angle
// stay.
void ClearExtendedSprite(EngineState& state, ExtendedSprite& s) {
  if (s.visible) MarkExtendedSpriteDirty(state, s);
  s.tag.clear();
  ResetSurface(s.surface);
}

// Reads the number with EvaluateExpression because -1 means all sprites here, which
// ReadExtendedSpriteNumber would report as undefined.
void CommandCsp2(EngineState& state) {
  const int32_t n = EvaluateExpression(state);
  HideTextWindowForChange(state, false);
  if (n == -1) {
    for (ExtendedSprite& s : state.graphics.scene.extendedSprites) {
      if (s.tag.empty()) continue;
      ClearExtendedSprite(state, s);
      // Only clearing all sprites moves them off to -1000; clearing a single one keeps its
      // coordinates.
      s.x = -1000;
      s.y = -1000;
    }
    return;
  }
  if (n < 0 || n >= kExtendedSpriteCount) ReportUndefinedSprite(state, n);
  ExtendedSprite& s = state.graphics.scene.extendedSprites[n];
  if (!s.tag.empty()) ClearExtendedSprite(state, s);
}

// Common body of msp2, which adds the values to the current ones, and amsp2, which replaces them.
// The square is marked before and after the change so that both the old and the new place are
// redrawn.
void MoveExtendedSprite(EngineState& state, bool relative) {
  const int32_t n = ReadExtendedSpriteNumber(state);
  int32_t values[5] = {};  // x, y, scale x, scale y, angle
  for (int32_t& v : values) {
    ExpectComma(state);
    v = EvaluateExpression(state);
  }
  int32_t alpha = 0;
  const bool with_alpha = ReadOptionalNumber(state, alpha);
  HideTextWindowForChange(state, false);

  ExtendedSprite& s = UsedExtendedSprite(state, n);
  if (s.visible) MarkExtendedSpriteDirty(state, s);
  // Must keep the same order as values, since the two arrays are walked with one index.
  int32_t* fields[5] = {&s.x, &s.y, &s.scaleX, &s.scaleY, &s.angle};
  for (int i = 0; i < 5; ++i)
    *fields[i] = relative ? WrappingAdd(*fields[i], values[i]) : values[i];
  s.angle = NormaliseAngle(s.angle);
  if (with_alpha) {
    // A stored alpha of -1 counts as 255 for relative changes, so adding -55 gives 200. Absolute
    // changes start from 0, and the 64-bit sum cannot overflow before the clamp.
    const int64_t base = relative ? (s.surface.alpha == -1 ? 255 : s.surface.alpha) : 0;
    s.surface.alpha = static_cast<int32_t>(std::clamp<int64_t>(base + alpha, 0, 255));
  }
  if (s.visible) MarkExtendedSpriteDirty(state, s);
}

void CommandMsp2(EngineState& state) {
  MoveExtendedSprite(state, true);
}
void CommandAmsp2(EngineState& state) {
  MoveExtendedSprite(state, false);
}

// Any non-zero value shows the sprite. An unused slot or an unchanged state causes no redraw, and
// one mark is enough because the square does not depend on visibility.
void CommandVsp2(EngineState& state) {
  const int32_t n = ReadExtendedSpriteNumber(state);
  ExpectComma(state);
  const int32_t visible = EvaluateExpression(state) != 0 ? 1 : 0;
  ExtendedSprite& s = state.graphics.scene.extendedSprites[n];
  if (s.tag.empty() || s.visible == visible) return;
  s.visible = visible;
  MarkExtendedSpriteDirty(state, s);
}

// Sets one switch that DrawExtendedSprites tests and leaves each sprite's own visible flag alone,
// so allsp2resume brings back just those that were shown.
void CommandAllsp2hide(EngineState& state) {
  state.graphics.scene.allExtendedSpritesHidden = 1;
  MarkWholeScreenDirty(state);
}

void CommandAllsp2resume(EngineState& state) {
  state.graphics.scene.allExtendedSpritesHidden = 0;
  MarkWholeScreenDirty(state);
}

}  // namespace

std::span<const CommandBinding> ExtendedSpriteCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"allsp2hide", CommandAllsp2hide},
      {"allsp2resume", CommandAllsp2resume},
      {"amsp2", CommandAmsp2},
      {"csp2", CommandCsp2},
      {"lsp2", CommandLsp2},
      {"lsp2add", CommandLsp2add},
      {"lsph2", CommandLsph2},
      {"lsph2add", CommandLsph2add},
      {"msp2", CommandMsp2},
      {"vsp2", CommandVsp2},
  };
  return kCommands;
}

}  // namespace tarv
