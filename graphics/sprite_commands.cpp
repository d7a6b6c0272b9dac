// Commands of the numbered sprites.
#include <algorithm>
#include <string>

#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/wrapping_math.h"
#include "graphics/animation.h"
#include "graphics/dirty_rect.h"
#include "graphics/graphics_command_families.h"
#include "graphics/image_loader.h"
#include "graphics/scene_arguments.h"
#include "graphics/scene_background.h"
#include "graphics/scene_seams.h"
#include "graphics/screen_surfaces.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

// The empty check comes first so that a free slot never counts as a plug-in sprite.
bool IsLayerSprite(const SpriteSlot& s) {
  return !s.tag.empty() && s.tag[0] == '*';
}

// A layer plug-in may draw anywhere, so its sprite's area is the screen.
void MarkSpriteArea(EngineState& state, const SpriteSlot& s) {
  if (IsLayerSprite(s)) {
    MarkWholeScreenDirty(state);
  } else {
    MarkSpriteDirty(state, s);
  }
}

SpriteSlot& UsedSprite(EngineState& state, int32_t n) {
  SpriteSlot& s = state.graphics.scene.sprites[n];
  if (s.tag.empty()) ReportUndefinedSprite(state, n);
  return s;
}

// Shared by lsp and lsph. Arguments are read while the slot is being changed, so the order of the
// steps follows the order of the script's arguments.
void LoadSprite(EngineState& state, int32_t visible) {
  int32_t n = ReadSpriteNumber(state);
  ExpectComma(state);
  std::string tag;
  ReadStringExpression(state, tag);
  HideTextWindowForChange(state, false);
  SpriteSlot& s = state.graphics.scene.sprites[n];
  // The old area is marked before the tag, position and picture change, since afterwards nothing
  // tells where the old sprite was.
  if (!s.tag.empty() && s.visible) MarkSpriteArea(state, s);
  s.tag = tag;
  // A plug-in sprite takes no coordinates: after a tag such as "*3" the next argument is already
  // the alpha, and the slot keeps its former x and y.
  if (!IsLayerSprite(s)) {
    ExpectComma(state);
    s.x = EvaluateExpression(state);
    ExpectComma(state);
    s.y = EvaluateExpression(state);
  }
  LoadImage(state, s.surface, tag);
  s.visible = visible;
  int32_t alpha = 0;
  // Set after LoadImage so that the script's value is the one that stays; without the argument the
  // surface's alpha is not touched here.
  if (ReadOptionalNumber(state, alpha)) s.surface.alpha = std::clamp(alpha, 0, 255);
  if (visible) MarkSpriteArea(state, s);
}

void CommandLsp(EngineState& state) {
  LoadSprite(state, 1);
}
void CommandLsph(EngineState& state) {
  LoadSprite(state, 0);
}

// The area is marked first because the tag and the surface size are gone afterwards. The empty tag
// alone makes the slot free; position and visible flag are not reset here.
void ClearSprite(EngineState& state, SpriteSlot& s) {
  if (s.visible) MarkSpriteArea(state, s);
  s.tag.clear();
  ResetSurface(s.surface);
}

void CommandCsp(EngineState& state) {
  int32_t n = EvaluateExpression(state);
  HideTextWindowForChange(state, false);
  // -1 clears every sprite and also moves all slots, free ones included, to (-1000, -1000);
  // clearing a single sprite leaves its position alone.
  if (n == -1) {
    for (SpriteSlot& s : state.graphics.scene.sprites) {
      if (!s.tag.empty()) ClearSprite(state, s);
      s.x = -1000;
      s.y = -1000;
    }
    return;
  }
  if (n < 0 || n >= kSpriteCount) ReportUndefinedSprite(state, n);
  SpriteSlot& s = state.graphics.scene.sprites[n];
  if (!s.tag.empty()) ClearSprite(state, s);
}

// Shared by msp (relative) and amsp (absolute). All arguments are read before the text window is
// hidden and the slot is touched.
void MoveSprite(EngineState& state, bool relative) {
  int32_t n = ReadSpriteNumber(state);
  ExpectComma(state);
  int32_t x = EvaluateExpression(state);
  ExpectComma(state);
  int32_t y = EvaluateExpression(state);
  int32_t alpha = 0;
  bool with_alpha = ReadOptionalNumber(state, alpha);
  HideTextWindowForChange(state, false);
  SpriteSlot& s = UsedSprite(state, n);
  // Marked here at the old place and again at the end at the new one, so that the sprite is both
  // erased and drawn.
  if (s.visible) MarkSpriteArea(state, s);
  if (relative) {
    s.x = WrappingAdd(s.x, x);
    s.y = WrappingAdd(s.y, y);
  } else {
    s.x = x;
    s.y = y;
  }
  if (with_alpha) {
    // A relative change counts an unset alpha (-1) as 255, so -55 gives 200, and a further -300
    // stops at 0. The sum is made in 64 bits so that it cannot overflow before the clamp.
    int64_t base = relative ? (s.surface.alpha == -1 ? 255 : s.surface.alpha) : 0;
    s.surface.alpha = static_cast<int32_t>(std::clamp<int64_t>(base + alpha, 0, 255));
  }
  if (s.visible) MarkSpriteArea(state, s);
}

void CommandMsp(EngineState& state) {
  MoveSprite(state, true);
}
void CommandAmsp(EngineState& state) {
  MoveSprite(state, false);
}

void CommandVsp(EngineState& state) {
  int32_t n = ReadSpriteNumber(state);
  ExpectComma(state);
  int32_t visible = EvaluateExpression(state) != 0 ? 1 : 0;
  HideTextWindowForChange(state, false);
  SpriteSlot& s = state.graphics.scene.sprites[n];
  // A free slot or an unchanged state costs no redraw; showing and hiding both mark the area.
  if (s.tag.empty() || s.visible == visible) return;
  s.visible = visible;
  MarkSpriteArea(state, s);
}

void CommandCell(EngineState& state) {
  int32_t n = ReadSpriteNumber(state);
  ExpectComma(state);
  int32_t cell = EvaluateExpression(state);
  SpriteSlot& s = state.graphics.scene.sprites[n];
  // The number is stored unchecked, even for a free slot; BlitSprite brings it into range when it
  // draws, so cell 7 of a four-cell picture becomes 3.
  s.surface.cell = cell;
  // Restarting the clock makes the new cell's time count from now.
  s.surface.animationClock = state.platform->Now();
  if (!s.tag.empty() && s.visible) MarkSpriteArea(state, s);
}

void CommandSpreload(EngineState& state) {
  int32_t n = EvaluateExpression(state);
  SceneState& scene = state.graphics.scene;
  // -1 stands for the background, which is remade from its saved tag.
  if (n == -1) {
    scene.backgroundSurface.tag.clear();
    ApplyBackground(state, scene.backgroundTag);
    MarkWholeScreenDirty(state);
    return;
  }
  if (n < 0 || n >= kSpriteCount) ReportUndefinedSprite(state, n);
  SpriteSlot& s = scene.sprites[n];
  if (s.tag.empty()) return;
  // Only the surface's cache key is emptied, to force the load; the slot's own tag is still needed
  // for the next call.
  s.surface.tag.clear();
  LoadImage(state, s.surface, s.tag);
  if (s.visible) MarkSpriteArea(state, s);
}

void CommandGetspsize(EngineState& state) {
  const Surface& s = state.graphics.scene.sprites[ReadSpriteNumber(state)].surface;
  ExpectComma(state);
  // The width is that of one cell without its mask: a 400-pixel picture with two cells in mode
  // alpha gives 100.
  ReadNumericTarget(state, "getspsizeの第ニ引数は数字変数です。") = VisibleCellWidth(s);
  ExpectComma(state);
  ReadNumericTarget(state, "getspsizeの第三引数は数字変数です。") = s.height;
  if (CommaFollows(state)) {
    ExpectComma(state);
    ReadNumericTarget(state, "getspsizeの第四引数は数字変数です。") = s.cellCount;
  }
}

void CommandGetspmode(EngineState& state) {
  // The target variable comes before the sprite number here, the reverse of getspsize, so its
  // reference is held while the number is read.
  int32_t& target = ReadNumericTarget(state, "getspmodeの第一引数は数字変数です。");
  ExpectComma(state);
  target = state.graphics.scene.sprites[ReadSpriteNumber(state)].visible;
}

void CommandSpwait(EngineState& state) {
  WaitForSpriteAnimation(state, ReadSpriteNumber(state));
}

void CommandSpstr(EngineState& state) {
  std::string text;
  ReadStringExpression(state, text);
  RunSpriteActionString(state, text);
}

void TextSprite(EngineState& state, int32_t visible) {
  int32_t n = ReadSpriteNumber(state);
  StringSpriteRequest r;
  ExpectComma(state);
  ReadStringExpression(state, r.text);
  int32_t x = 0, y = 0;
  // The table's order is the order of the script's arguments, each of them required; moving an
  // entry would assign the values to the wrong fields.
  int32_t* fields[] = {&x,        &y,        &r.columns, &r.rows,  &r.glyphWidth, &r.glyphHeight,
                       &r.pitchX, &r.pitchY, &r.bold,    &r.shadow};
  for (int32_t* f : fields) {
    ExpectComma(state);
    *f = EvaluateExpression(state);
  }
  while (CommaFollows(state)) {
    ExpectComma(state);
    r.colours.push_back(ReadColourArgument(state));
  }
  // White by default, which also guarantees at least one cell in the picture.
  if (r.colours.empty()) r.colours.push_back(0xFFFFFF);
  PlaceStringSprite(state, n, r, x, y, visible);
}

void CommandStrsp(EngineState& state) {
  TextSprite(state, 1);
}
void CommandStrsph(EngineState& state) {
  TextSprite(state, 0);
}

}  // namespace

void PlaceStringSprite(EngineState& state, int32_t n, const StringSpriteRequest& r, int32_t x,
                       int32_t y, int32_t visible) {
  HideTextWindowForChange(state, false);

  SpriteSlot& s = state.graphics.scene.sprites[n];
  // The old sprite's area has to be marked while its surface still has its size; the allocation
  // below resets it.
  if (!s.tag.empty() && s.visible) MarkSpriteArea(state, s);
  // One cell per colour, each the text picture followed by its mask.
  const int64_t cell_width =
      int64_t{r.columns} * r.pitchX + 2 + std::max<int64_t>(0, int64_t{r.glyphWidth} - r.pitchX);
  // With 10 columns of pitch 20 and glyphs 24 wide, a cell half is 200 + 2 + 4 = 206 pixels, the 4
  // being the last glyph's overhang; 3 rows of pitch 26 give a height of 80.
  const int64_t height = int64_t{r.rows} * r.pitchY + 2;
  const int64_t cells = static_cast<int64_t>(r.colours.size());
  Surface& picture = s.surface;
  // The limit of 1 << 20 keeps the cast from wrapping but is still above kMaxSurfaceDimension, so
  // an oversized request is refused and leaves an empty surface, for which the loop below does
  // nothing.
  AllocateBlankSurface(
      picture, static_cast<int32_t>(std::clamp<int64_t>(cell_width * 2 * cells, 0, 1 << 20)),
      static_cast<int32_t>(std::clamp<int64_t>(height, 0, 1 << 20)));
  for (int32_t row = 0; row < picture.height; ++row) {
    uint8_t* p = picture.Row(row);
    for (int64_t c = 0; c < cells; ++c) {
      // Whitens the mask halves, leaving the colour halves black. With halves of 206 pixels, the
      // mask of cell 1 starts at pixel 3 * 206 = 618.
      std::fill_n(p + (2 * c + 1) * cell_width * 3, cell_width * 3, uint8_t{255});
    }
  }
  // These follow the allocation, which resets every attribute, and precede the rendering, which
  // needs the prepared cells. The values are mode alpha, a cell duration that never runs out and
  // animation by command, so the colour changes only when the script sets the cell.
  picture.mode = 1;
  picture.cellCount = static_cast<int32_t>(cells);
  picture.cell = 0;
  picture.cellDuration = 16777215;
  picture.animationMode = 3;
  picture.alpha = 255;
  RenderStringSprite(state, picture, r);
  // A tag that is not empty marks the slot as used; the surface's own tag stays empty as the
  // allocation left it.
  s.tag = "bklg";
  s.x = x;
  s.y = y;
  s.visible = visible;
  if (visible) MarkSpriteArea(state, s);
}

std::span<const CommandBinding> SpriteCommands() {
  // Static storage keeps the returned span valid after the function ends.
  static constexpr CommandBinding kCommands[] = {
      {"amsp", CommandAmsp},
      {"cell", CommandCell},
      {"csp", CommandCsp},
      {"getspmode", CommandGetspmode},
      {"getspsize", CommandGetspsize},
      {"lsp", CommandLsp},
      {"lsph", CommandLsph},
      {"msp", CommandMsp},
      {"spreload", CommandSpreload},
      {"spstr", CommandSpstr},
      {"spwait", CommandSpwait},
      {"strsp", CommandStrsp},
      {"strsph", CommandStrsph},
      {"vsp", CommandVsp},
  };
  return kCommands;
}

}  // namespace tarv
