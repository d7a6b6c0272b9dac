// Commands of the whole scene: background, standing pictures, order and
// filters, hiding all sprites, and the display commands.
#include <algorithm>
#include <string>

#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/wrapping_math.h"
#include "graphics/composition.h"
#include "graphics/dirty_rect.h"
#include "graphics/effect.h"
#include "graphics/graphics_command_families.h"
#include "graphics/image_loader.h"
#include "graphics/scene_arguments.h"
#include "graphics/scene_background.h"
#include "graphics/scene_seams.h"
#include "graphics/screen_surfaces.h"

namespace tarv {
namespace {

// Compares without regard to case in the script, so `word` itself must be given in lower case. The
// byte after it must not continue an identifier: "black" matches in "black,1" but not in
// "blackout". The position does not move; callers step over the word themselves.
bool WordAt(const EngineState& state, std::string_view word) {
  const char* p = ScriptAt(state);
  for (size_t i = 0; i < word.size(); ++i) {
    if (AsciiLower(static_cast<unsigned char>(p[i])) != static_cast<unsigned char>(word[i])) {
      return false;
    }
  }
  unsigned char after = AsciiLower(static_cast<unsigned char>(p[word.size()]));
  return !((after >= 'a' && after <= 'z') || (after >= '0' && after <= '9') || after == '_');
}

// "#rrggbb" as written, or the words black and white, or a string expression.
std::string ReadBackgroundText(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) == '#') {
    // Remembered before the reader moves the position, so that the seven characters can be
    // returned exactly as written; ApplyBackground keeps them as the background's tag.
    const size_t from = static_cast<size_t>(state.script.position);
    ReadColourArgument(state);
    return state.script.buffer.text.substr(from, 7);
  }
  // The bare words are tried before the string reader, which takes everything else.
  for (std::string_view word : {"black", "white"}) {
    if (WordAt(state, word)) {
      state.script.position += static_cast<int32_t>(word.size());
      SkipBlanks(state);
      return std::string(word);
    }
  }
  std::string tag;
  ReadStringExpression(state, tag);
  return tag;
}

// Marks nothing dirty. The caller has to do that, and before this call if it needs the picture's
// own area.
void ReleaseStanding(StandingPicture& p) {
  p.tag.clear();
  ResetSurface(p.surface);
}

// Standing-picture slots are named by a letter: l, c, r (and a for all).
int32_t ReadStandingSlot(EngineState& state, bool allow_all) {
  Token token;
  ReadToken(state, token);
  std::string_view t = token.View();
  if (t == "l") return 0;
  if (t == "c") return 1;
  if (t == "r") return 2;
  // 3 stands for all slots and is not an index into the standing pictures, so only a caller that
  // handles it may pass `allow_all`.
  if (allow_all && t == "a") return 3;
  ScriptError(state, "構文エラー", "立ち絵の位置指定が間違っています。");
}

void CommandBg(EngineState& state) {
  std::string text = ReadBackgroundText(state);
  HideTextWindowForChange(state, false);
  ApplyBackground(state, text);
  // A new background also clears the three standing pictures, and the whole-screen mark that
  // follows covers the areas they leave.
  for (StandingPicture& p : state.graphics.scene.standing) ReleaseStanding(p);
  MarkWholeScreenDirty(state);
  OptionalDisplayStep(state);
}

// Only stores the placement; ApplyBackground uses it the next time a background is made. An x of
// -1 means no placement, and then a colour fills a surface of the screen's size instead of this
// width and height.
void CommandBgalia(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  scene.bgaliaX = EvaluateExpression(state);
  ExpectComma(state);
  scene.bgaliaY = EvaluateExpression(state);
  ExpectComma(state);
  scene.bgaliaWidth = EvaluateExpression(state);
  ExpectComma(state);
  scene.bgaliaHeight = EvaluateExpression(state);
}

void CommandLd(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  int32_t slot = ReadStandingSlot(state, false);
  ExpectComma(state);
  std::string tag;
  ReadStringExpression(state, tag);
  HideTextWindowForChange(state, true);
  StandingPicture& p = scene.standing[slot];
  // Marked once before the change for the area the old picture leaves, and again below for the
  // area the new one takes. Without the first mark, remains of a larger old picture could stay on
  // the screen.
  MarkStandingDirty(state, p);
  p.tag = tag;
  LoadImage(state, p.surface, tag);
  // Centres the picture on the slot's x and stands its bottom edge on the baseline: centre 320 and
  // visible width 200 give x = 220, baseline 479 and height 400 give y = 79. The visible width
  // leaves out a mask strip, and the wrapping subtraction keeps extreme script values from
  // overflowing.
  p.x = WrappingSub(scene.standingCentreX[slot], VisibleCellWidth(p.surface) / 2);
  p.y = WrappingSub(scene.baseline, p.surface.height);
  MarkStandingDirty(state, p);
  OptionalDisplayStep(state);
}

void CommandCl(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  int32_t slot = ReadStandingSlot(state, true);
  HideTextWindowForChange(state, true);
  for (int32_t i = 0; i < kStandingPictureCount; ++i) {
    if (slot != 3 && slot != i) continue;
    // The mark comes first because releasing drops the picture whose area it needs.
    MarkStandingDirty(state, scene.standing[i]);
    ReleaseStanding(scene.standing[i]);
  }
  OptionalDisplayStep(state);
}

void CommandTal(EngineState& state) {
  int32_t slot = ReadStandingSlot(state, false);
  ExpectComma(state);
  int32_t alpha = EvaluateExpression(state);
  HideTextWindowForChange(state, true);
  StandingPicture& p = state.graphics.scene.standing[slot];
  // Values outside the range are clamped rather than reported: 300 becomes 255 and -5 becomes 0.
  // The picture does not move, so one dirty mark is enough.
  p.surface.alpha = std::clamp(alpha, 0, 255);
  MarkStandingDirty(state, p);
  OptionalDisplayStep(state);
}

void CommandHumanz(EngineState& state) {
  int32_t z = EvaluateExpression(state);
  // Unlike the alpha of tal, a value out of range is an error here. A valid one is stored without
  // marking anything dirty.
  if (z < 0 || z > 999) ScriptError(state, "エラー", "humanz指定が範囲外です。");
  state.graphics.scene.humanZ = z;
}

// CommandLd works out a picture's x from these centres when it loads it, so pictures already
// standing keep their place until they are loaded again.
void CommandHumanpos(EngineState& state) {
  std::array<int32_t, 3>& x = state.graphics.scene.standingCentreX;
  x[0] = EvaluateExpression(state);
  ExpectComma(state);
  x[1] = EvaluateExpression(state);
  ExpectComma(state);
  x[2] = EvaluateExpression(state);
}

void CommandHumanorder(EngineState& state) {
  std::string order;
  ReadStringExpression(state, order);
  // Cut to three characters, one for each standing slot at most; the letters themselves are not
  // checked here.
  if (order.size() > 3) order.resize(3);
  state.graphics.scene.standingOrder = order;
  MarkWholeScreenDirty(state);
  OptionalDisplayStep(state);
}

void CommandMonocro(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  SkipBlanks(state);
  if (PeekByte(state) == '#') {
    const uint32_t rgb = ReadColourArgument(state);
    // The tone is stored as separate channels: #FFC080 gives red 255, green 192, blue 128. Turning
    // the filter off clears only the flag and leaves these values.
    scene.monochrome = 1;
    scene.toneRed = (rgb >> 16) & 0xFF;
    scene.toneGreen = (rgb >> 8) & 0xFF;
    scene.toneBlue = rgb & 0xFF;
  } else if (WordAt(state, "off")) {
    state.script.position += 3;
    SkipBlanks(state);
    scene.monochrome = 0;
  } else {
    ScriptError(state, "構文エラー",
                "monocro命令の次は#rrggbbで色指定、もしくは、offでモノクロ指定を解除、です。");
  }
  MarkWholeScreenDirty(state);
}

void CommandNega(EngineState& state) {
  state.graphics.scene.negaMode = EvaluateExpression(state);
  MarkWholeScreenDirty(state);
}

// Runs the display step unconditionally, which suits commands such as monocro or nega that only
// mark the screen dirty.
void CommandPrint(EngineState& state) {
  DisplayStep(state);
}

// Sets one flag for the whole scene and leaves the sprites' own settings alone, so allspresume has
// nothing to restore but the flag.
void CommandAllsphide(EngineState& state) {
  state.graphics.scene.allSpritesHidden = 1;
  MarkWholeScreenDirty(state);
}

void CommandAllspresume(EngineState& state) {
  state.graphics.scene.allSpritesHidden = 0;
  MarkWholeScreenDirty(state);
}

void CommandSphide(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  scene.hiddenFirst = EvaluateExpression(state);
  ExpectComma(state);
  scene.hiddenLast = EvaluateExpression(state);
  MarkWholeScreenDirty(state);
}

void CommandSpresume(EngineState& state) {
  SceneState& scene = state.graphics.scene;
  // First above last makes an empty range: no number is both at least 9999 and at most -9999, so
  // no sprite falls inside it.
  scene.hiddenFirst = 9999;
  scene.hiddenLast = -9999;
  MarkWholeScreenDirty(state);
}

}  // namespace

std::span<const CommandBinding> SceneCommands() {
  // Static storage keeps the table alive after the return, since the span only points into it.
  static constexpr CommandBinding kCommands[] = {
      {"allsphide", CommandAllsphide},
      {"allspresume", CommandAllspresume},
      {"bg", CommandBg},
      {"bgalia", CommandBgalia},
      {"cl", CommandCl},
      {"humanorder", CommandHumanorder},
      {"humanpos", CommandHumanpos},
      {"humanz", CommandHumanz},
      {"ld", CommandLd},
      {"monocro", CommandMonocro},
      {"nega", CommandNega},
      {"print", CommandPrint},
      {"sphide", CommandSphide},
      {"spresume", CommandSpresume},
      {"tal", CommandTal},
  };
  return kCommands;
}

}  // namespace tarv
