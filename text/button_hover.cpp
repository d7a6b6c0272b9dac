/*
 * Finds the button under the pointer and draws it in its hovered or normal look. FindHoveredButton
 * returns one index that covers two lists, the defined buttons first and the page's text buttons
 * after them; HoveredButtonNumber and DrawButtonHover split it again the same way. An index is
 * therefore good only while both lists keep their sizes. Drawing depends on the kind of button:
 * sprites change cell, picture buttons copy from the hover sheet, text is drawn again in another
 * colour. Action strings run on top of that, through RunHoverActions.
 */
#include "text/button_hover.h"

#include <algorithm>

#include "graphics/dirty_rect.h"
#include "graphics/effect.h"
#include "graphics/effect_frame.h"
#include "graphics/transparency.h"
#include "text/button_action.h"
#include "text/buttons.h"
#include "text/draw_string.h"
#include "text/scene_seam.h"

namespace tarv {
namespace {

bool InsideInclusive(const ButtonDef& b, int32_t x, int32_t y) {
  // Both edges count as inside, to match the inclusive right and bottom that AppendButton stores.
  return x >= b.x && x <= b.right && y >= b.y && y <= b.bottom;
}

// Text buttons are hit strictly inside; one that wrapped at the window's
// edge on its first line up to the edge and on the next from the origin.
bool InsideTextButton(const TextState& t, const TextButton& b, int32_t x, int32_t y) {
  const TextWindow& w = t.window;
  int64_t line_end = w.originX + int64_t{w.advanceX} * t.lineWidthChars;
  int64_t below = int64_t{b.top} + w.advanceY;
  // right < left is the sign of a wrapped button. With top 100 and advanceY 30, the first line
  // takes y 101 to 129 and the wrapped part y 131 to 159; 130 belongs to neither.
  if (b.right >= b.left) return x > b.left && x < b.right && y > b.top && y < below;
  if (x > b.left && x < line_end && y > b.top && y < below) return true;
  return y > below && y < below + w.advanceY && x > w.originX && x < b.right;
}

SpriteSlot* SpriteOfButton(EngineState& state, const ButtonDef& b) {
  int32_t n = ButtonSprite(b);
  // Null when the button names no sprite in the table, so callers must test the result.
  if (n < 0 || n >= kSpriteCount) return nullptr;
  return &state.graphics.scene.sprites[static_cast<size_t>(n)];
}

// Shows the sprite at a cell (limited to the cells it has).
void ShowSpriteCell(EngineState& state, SpriteSlot& s, int32_t cell) {
  // A sprite with one cell stays at cell 0 when hovered, since the request for cell 1 is clamped.
  int32_t c = std::clamp(cell, 0, std::max(0, s.surface.cellCount - 1));
  if (s.visible && s.surface.cell == c) return;
  // A visible sprite is marked before the change as well as after it, to cover the area of the old
  // cell and of the new one.
  if (s.visible) MarkSpriteDirty(state, s);
  s.surface.cell = c;
  s.visible = 1;
  MarkSpriteDirty(state, s);
}

// Copies a region of `from` onto `to` at (x, y), cut to both pictures.
void CopyRegion(const Surface& from, int32_t sx, int32_t sy, int32_t w, int32_t h, Surface& to,
                int32_t x, int32_t y) {
  if (from.Empty() || to.Empty() || to.bitsPerPixel != 24) return;
  // The four limits are offsets inside the region, not picture coordinates. With x = -10 the copy
  // starts at offset 10, which lands on column 0; from a sheet 100 wide with sx = 80, a region 50
  // wide ends at offset 20.
  int64_t left = std::max<int64_t>({0, -int64_t{sx}, -int64_t{x}});
  int64_t top = std::max<int64_t>({0, -int64_t{sy}, -int64_t{y}});
  int64_t right = std::min<int64_t>({w, int64_t{from.width} - sx, int64_t{to.width} - x});
  int64_t bottom = std::min<int64_t>({h, int64_t{from.height} - sy, int64_t{to.height} - y});
  for (int64_t r = top; r < bottom; ++r) {
    const uint8_t* src = from.Row(static_cast<int32_t>(sy + r));
    uint8_t* dst = to.Row(static_cast<int32_t>(y + r));
    for (int64_t c = left; c < right; ++c) {
      uint8_t* d = dst + 3 * (x + c);
      // The target has 3 bytes per pixel in blue, green, red order, so 8-bit pixels are looked up
      // in the palette.
      if (from.bitsPerPixel == 8) {
        const PaletteEntry& p = from.palette[src[sx + c]];
        d[0] = p.blue;
        d[1] = p.green;
        d[2] = p.red;
      } else {
        const uint8_t* s = src + 3 * (sx + c);
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  }
}

void DrawPictureButton(EngineState& state, const ButtonDef& b, bool hovered) {
  SceneState& scene = state.graphics.scene;
  // The rectangle ends one past the last pixel, while the button's edges are inclusive, hence the
  // + 1.
  shell::Rect area{b.x, b.y, b.right + 1, b.bottom + 1};
  if (hovered) {
    // Without a hover picture (btndef "") nothing is drawn.
    const Surface& picture = state.text.buttons.hoverPicture;
    if (picture.Empty()) return;
    CopyRegion(picture, b.source, b.sourceY, b.width, b.height, scene.displaySurface, b.x, b.y);
  } else {
    // The hover picture was copied to displaySurface alone, so the area in sceneBuffer can undo
    // it.
    CopySurfaceArea(scene.displaySurface, scene.sceneBuffer, ClipToScreen(state, area));
  }
  PresentDisplay(state, area);
}

void DrawSelectionTextButton(EngineState& state, const ButtonDef& b, bool hovered) {
  const CustomSelection& choices = state.text.customSelection;
  // Undoes the packing of the choice: source -1 is choice 0 and -3 is choice 2.
  int32_t choice = -1 - b.source;
  if (choice < 0 || static_cast<size_t>(choice) >= choices.texts.size()) return;
  const TextState& t = state.text;
  int32_t x = -b.x, y = -b.y;
  DrawString(state, choices.texts[static_cast<size_t>(choice)], x, y,
             hovered ? t.selectHighlight : t.selectNormal);
}

void DrawDefinedButton(EngineState& state, const ButtonDef& b, bool hovered) {
  switch (ButtonKindOf(b)) {
    case ButtonKind::ActionSprite:
      if (SpriteSlot* s = SpriteOfButton(state, b)) {
        ShowSpriteCell(state, *s, hovered && s->surface.cellCount > 1 ? 1 : 0);
      }
      // Called on leaving too, with null, so the default action can put back what a hover changed.
      // It also shows the dirty areas, which the plain sprite case has to do itself.
      RunHoverActions(state, hovered ? &b.action : nullptr);
      break;
    case ButtonKind::Sprite:
      if (SpriteSlot* s = SpriteOfButton(state, b)) ShowSpriteCell(state, *s, hovered ? 1 : 0);
      ShowDirtyAtOnce(state);
      break;
    case ButtonKind::SelectionText:
      DrawSelectionTextButton(state, b, hovered);
      break;
    case ButtonKind::Picture:
      DrawPictureButton(state, b, hovered);
      break;
  }
}

}  // namespace

// Returns the index of the last match, or -1. Later buttons win over earlier ones, and text
// buttons win over defined ones.
int32_t FindHoveredButton(EngineState& state, int32_t x, int32_t y, bool with_text_buttons) {
  const ButtonState& buttons = state.text.buttons;
  int32_t found = -1;
  for (size_t i = 0; i < buttons.defs.size(); ++i) {
    const ButtonDef& b = buttons.defs[i];
    if (b.number <= buttons.maskNumber || !InsideInclusive(b, x, y)) continue;
    ButtonKind kind = ButtonKindOf(b);
    if (buttons.transparentHit &&
        (kind == ButtonKind::Sprite || kind == ButtonKind::ActionSprite)) {
      SpriteSlot* s = SpriteOfButton(state, b);
      // The pointer is made relative to the button's stored position. A transparent pixel lets a
      // button defined earlier be found instead.
      if (!s || !SpriteOpaqueAt(s->surface, x - b.x, y - b.y)) continue;
    }
    found = static_cast<int32_t>(i);
  }
  if (!with_text_buttons) return found;
  const TextState& t = state.text;
  for (size_t k = 0; k < t.pageButtons.size(); ++k) {
    const TextButton& b = t.pageButtons[k];
    if (b.number <= buttons.maskNumber || !InsideTextButton(t, b, x, y)) continue;
    // With 5 defined buttons, text button 2 gets index 7.
    found = static_cast<int32_t>(buttons.defs.size() + k);
  }
  return found;
}

int32_t HoveredButtonNumber(const EngineState& state, int32_t index) {
  const std::vector<ButtonDef>& defs = state.text.buttons.defs;
  // -1 stands for no button and also for an index past both lists.
  if (index < 0) return -1;
  size_t i = static_cast<size_t>(index);
  if (i < defs.size()) return defs[i].number;
  i -= defs.size();
  const std::vector<TextButton>& page = state.text.pageButtons;
  return i < page.size() ? page[i].number : -1;
}

void DrawButtonHover(EngineState& state, int32_t index, bool hovered) {
  if (index < 0) return;
  const ButtonState& buttons = state.text.buttons;
  size_t i = static_cast<size_t>(index);
  if (i < buttons.defs.size()) {
    DrawDefinedButton(state, buttons.defs[i], hovered);
    return;
  }
  i -= buttons.defs.size();
  if (i >= state.text.pageButtons.size()) return;
  RedrawTextButton(state, i, hovered);
  const std::string& action = state.text.pageButtons[i].action;
  if (hovered && !action.empty()) {
    RunHoverActions(state, &action);
  } else if (!hovered && AnyActions(state, true)) {
    RunHoverActions(state, nullptr);
  }
}

bool SpriteOpaqueAt(const Surface& picture, int32_t x, int32_t y) {
  if (picture.Empty() || (picture.bitsPerPixel != 8 && picture.bitsPerPixel != 24)) return false;
  int32_t visible = VisibleCellWidth(picture);
  if (x < 0 || y < 0 || x >= visible || y >= picture.height) return false;
  // The cell is clamped as the stored value may lie outside the cells the picture has.
  int32_t cell = std::clamp(picture.cell, 0, std::max(0, picture.cellCount - 1));
  int32_t column = cell * CellWidth(picture) + x;
  int32_t bytes = picture.bitsPerPixel / 8;
  const uint8_t* source = picture.Row(y) + static_cast<size_t>(column) * bytes;
  // In alpha mode the mask lies right of the visible part. With a cell width of 80 and 40 visible,
  // x 5 in cell 1 is column 85 and its mask column 125.
  const uint8_t* mask =
      picture.mode == kModeAlpha ? source + static_cast<size_t>(visible) * bytes : nullptr;
  PixelRule rule = PixelRuleFor(picture);
  if (rule.kind == PixelRuleKind::NotDrawn) return false;
  // Transparent where the pixel leaves both a black and a white target as
  // they were.
  uint8_t black[3] = {0, 0, 0};
  uint8_t white[3] = {255, 255, 255};
  ApplyPixelRule(rule, black, source, mask, 1);
  ApplyPixelRule(rule, white, source, mask, 1);
  // Two targets are needed: an opaque black pixel leaves black unchanged but alters white, and so
  // counts as opaque.
  bool black_kept = black[0] == 0 && black[1] == 0 && black[2] == 0;
  bool white_kept = white[0] == 255 && white[1] == 255 && white[2] == 255;
  return !(black_kept && white_kept);
}

bool AnyActions(const EngineState& state, bool with_text_buttons) {
  for (const ButtonDef& b : state.text.buttons.defs) {
    // An action sprite counts even if its action string is empty.
    if (ButtonKindOf(b) == ButtonKind::ActionSprite) return true;
  }
  if (!with_text_buttons) return false;
  for (const TextButton& b : state.text.pageButtons) {
    if (!b.action.empty()) return true;
  }
  return false;
}

void RunHoverActions(EngineState& state, const std::string* action) {
  // The action string may be the hovered button's own; copy before running.
  std::string own = action ? *action : std::string();
  std::string fallback = state.text.buttons.defaultAction;
  // The default runs first so that the button's own action has the last word: "C1-5" followed by
  // "P3" leaves sprite 3 showing. The display is updated once, after both.
  if (!fallback.empty()) RunAction(state, fallback);
  if (!own.empty()) RunAction(state, own);
  ShowDirtyAtOnce(state);
}

void RedrawTextButton(EngineState& state, size_t index, bool highlighted) {
  const TextState& t = state.text;
  if (index >= t.pageButtons.size()) return;
  // A copy, so the text stays valid while DrawString works on the state.
  const TextButton b = t.pageButtons[index];
  const TextWindow& w = t.window;
  int32_t colour = highlighted ? w.linkActiveColour : w.linkColour;
  auto draw = [&](std::string_view text, int32_t px, int32_t py) {
    int32_t x = -px, y = -py;
    DrawString(state, text, x, y, colour);
  };
  // A split needs a positive advance; otherwise the button is drawn whole.
  if (b.right >= b.left || w.advanceX <= 0) {
    draw(b.text, b.left, b.top);
    return;
  }
  size_t characters = b.text.size() / 2;
  // Works out from the right edge how many characters wrapped. With origin 20, advance 26 and
  // right 71, 52 / 26 gives 2; of 5 two-byte characters, the first 6 bytes stay on the upper line
  // and 4 go below. The clamp keeps both substr calls within the text.
  size_t second = static_cast<size_t>(std::clamp<int64_t>(
      (int64_t{b.right} - w.originX + 1) / w.advanceX, 0, static_cast<int64_t>(characters)));
  size_t first_bytes = 2 * (characters - second);
  draw(std::string_view(b.text).substr(0, first_bytes), b.left, b.top);
  draw(std::string_view(b.text).substr(first_bytes), w.originX, b.top + w.advanceY);
}

}  // namespace tarv
