// Commands that define buttons and set how the button waits behave.
#include <algorithm>
#include <string>

#include "engine/command_registry.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "graphics/button_sheet.h"
#include "graphics/image_loader.h"
#include "graphics/scene_arguments.h"
#include "text/buttons.h"
#include "text/text_args.h"
#include "text/text_commands_families.h"

namespace tarv {
namespace {

// The one button state that the commands here write and the hover code reads.
ButtonState& Buttons(EngineState& state) {
  return state.text.buttons;
}

// btndef: everything but the switches given in the definition block.
void ResetButtonTable(ButtonState& b) {
  // useWheel, useEscSpace and noWindowErase are not touched here, so they outlive a btndef. The
  // settings below go back to their defaults, so a script has to give them again after each
  // btndef.
  b.defs.clear();
  b.defaultAction.clear();
  b.textButtonsOn = 1;
  // Buttons numbered at or below the mask cannot be hovered, so -1 leaves numbers from 0 up in
  // play.
  b.maskNumber = -1;
  b.transparentHit = 0;
  b.hoverReturnMin = -1;
  b.hoverReturnMax = -1;
  b.buttonArea = 0;
  b.pressMode = ButtonPressMode::Release;
  b.timeout = -1;
  b.timeoutWaitsVoice = 0;
  b.keys = ButtonKeySwitches{};
  b.spaceClicks = 0;
  b.escapeMovesPointer = 0;
  b.escapeX = 0;
  b.escapeY = 0;
  b.lastTextButton = -1;
}

// True when the argument is the bare word `clear`.
bool ClearWordFollows(EngineState& state) {
  SkipBlanks(state);
  const char* at = ScriptAt(state);
  for (int i = 0; i < 5; ++i) {
    // Stops at the first difference, so at[5] is read only once five letters have matched.
    if (AsciiLower(static_cast<unsigned char>(at[i])) != "clear"[i]) return false;
  }
  // The word must end here: "clear2" and "clear_all" are names and are left for the expression
  // reader.
  unsigned char after = AsciiLower(static_cast<unsigned char>(at[5]));
  if ((after >= 'a' && after <= 'z') || (after >= '0' && after <= '9') || after == '_') {
    return false;
  }
  // The position moves past the word only on a match; otherwise the caller reads the same argument
  // as a string.
  state.script.position += 5;
  return true;
}

void CommandBtndef(EngineState& state) {
  ButtonState& b = Buttons(state);
  if (ClearWordFollows(state)) {
    // `clear` empties the table but keeps the hover picture and its tag, while an empty tag string
    // also drops the picture.
    ResetButtonTable(b);
    return;
  }
  std::string tag;
  // The tag is read into a local before the reset, so the expression is evaluated while the old
  // table still stands.
  ReadStringExpression(state, tag);
  ResetButtonTable(b);
  b.hoverPictureTag = tag;
  if (tag.empty()) {
    ResetSurface(b.hoverPicture);
    return;
  }
  LoadImage(state, b.hoverPicture, tag);
}

void CommandBtn(EngineState& state) {
  ButtonDef d;
  d.number = EvaluateExpression(state);
  int32_t* fields[] = {&d.x, &d.y, &d.width, &d.height, &d.source, &d.sourceY};
  for (int32_t* f : fields) *f = ReadNextNumber(state);
  // A picture button's region is read from the picture at or right of 0.
  d.source = std::max(d.source, 0);
  d.sourceY = std::max(d.sourceY, 0);
  AppendButton(state, d);
}

// The button over sprite n: its position and one cell's size.
ButtonDef SpriteButton(const SpriteSlot& s, int32_t number, int32_t sprite, bool with_action) {
  ButtonDef d;
  d.number = number;
  // The position is a copy taken now; moving the sprite later does not move the button's hit area.
  d.x = s.x;
  d.y = s.y;
  d.width = VisibleCellWidth(s.surface);
  d.height = s.surface.height;
  d.source = 0;
  // Packs the sprite number and the kind into one negative field: sprite 12 gives -13 as a plain
  // button and -1012 with an action.
  d.sourceY = with_action ? -1000 - sprite : -1 - sprite;
  return d;
}

// The condition a sprite must meet to get a button. For a whole cell count, SeveralCells (more
// than 1) and AtLeastTwoCells (2 or more) accept the same sprites.
enum class SpriteCheck : uint8_t { HasPicture, SeveralCells, AtLeastTwoCells, None };

// Shared body of the sprite button commands. The arguments are read in full before the check, so
// the script goes on after the command even when no button is made. A sprite that fails the check
// is passed over without an error.
void DefineSpriteButton(EngineState& state, SpriteCheck check, bool with_action) {
  int32_t sprite = ReadSpriteNumber(state);
  int32_t number = ReadNextNumber(state);
  std::string action;
  if (with_action) {
    ExpectComma(state);
    ReadStringExpression(state, action);
  }
  const SpriteSlot& s = state.graphics.scene.sprites[static_cast<size_t>(sprite)];
  bool has_picture = !s.tag.empty();
  int32_t cells = s.surface.cellCount;
  bool wanted = check == SpriteCheck::HasPicture        ? has_picture
                : check == SpriteCheck::SeveralCells    ? has_picture && cells > 1
                : check == SpriteCheck::AtLeastTwoCells ? has_picture && cells >= 2
                                                        : true;
  if (!wanted) return;
  ButtonDef d = SpriteButton(s, number, sprite, with_action);
  d.action = std::move(action);
  AppendButton(state, d);
}

void CommandSpbtn(EngineState& state) {
  DefineSpriteButton(state, SpriteCheck::HasPicture, false);
}
void CommandCellcheckspbtn(EngineState& state) {
  DefineSpriteButton(state, SpriteCheck::SeveralCells, false);
}
void CommandExbtn(EngineState& state) {
  DefineSpriteButton(state, SpriteCheck::HasPicture, true);
}
void CommandCellcheckexbtn(EngineState& state) {
  DefineSpriteButton(state, SpriteCheck::AtLeastTwoCells, true);
}

// Redefines the first button that has this number, or adds one if there is none. Unlike spbtn it
// does not ask whether the sprite has a picture.
void CommandSpbtn2(EngineState& state) {
  int32_t sprite = ReadSpriteNumber(state);
  int32_t number = ReadNextNumber(state);
  const SpriteSlot& s = state.graphics.scene.sprites[static_cast<size_t>(sprite)];
  ButtonDef d = SpriteButton(s, number, sprite, false);
  for (ButtonDef& existing : Buttons(state).defs) {
    if (existing.number == number) {
      // The replacement does not pass through AppendButton, so the inclusive edges are worked out
      // here. Writing over the entry keeps its index and its place in the hit order.
      d.right = d.x + d.width - 1;
      d.bottom = d.y + d.height - 1;
      existing = d;
      return;
    }
  }
  AppendButton(state, d);
}

void CommandExbtnD(EngineState& state) {
  // RunHoverActions runs this string ahead of the hovered button's own action; the next btndef
  // clears it.
  ReadStringExpression(state, Buttons(state).defaultAction);
}

void CommandDelbtn(EngineState& state) {
  int32_t number = EvaluateExpression(state);
  // The loop goes on after a match, so duplicates with the same number go too. Entries are moved,
  // not erased, which keeps the indices of the other buttons unchanged.
  for (ButtonDef& b : Buttons(state).defs) {
    if (b.number != number) continue;
    // Off the screen: nothing can hover it any more.
    b.x = 999;
    b.right = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, 999 + int64_t{b.width} - 1));
  }
}

void CommandBtncancel(EngineState& state) {
  int32_t n = EvaluateExpression(state);
  std::vector<ButtonDef>& defs = Buttons(state).defs;
  // Drops the n newest buttons: of 10, n = 3 keeps 7, n = 20 keeps none and a negative n keeps all
  // 10.
  int64_t keep = static_cast<int64_t>(defs.size()) - std::clamp<int64_t>(n, 0, defs.size());
  defs.resize(static_cast<size_t>(keep));
}

void CommandMaskbtn(EngineState& state) {
  Buttons(state).maskNumber = EvaluateExpression(state);
}
void CommandTransbtn(EngineState& state) {
  // Makes FindHoveredButton test the sprite's pixel under the pointer, not just the button's
  // rectangle.
  Buttons(state).transparentHit = 1;
}
void CommandBtnarea(EngineState& state) {
  Buttons(state).buttonArea = EvaluateExpression(state);
}
// Writes the same field as btn0down, so the later of the two commands decides.
void CommandBtndown(EngineState& state) {
  Buttons(state).pressMode =
      EvaluateExpression(state) != 0 ? ButtonPressMode::Held : ButtonPressMode::Release;
}
void CommandBtn0down(EngineState& state) {
  Buttons(state).pressMode = ButtonPressMode::HeldOverNothing;
}
void CommandGetmouseover(EngineState& state) {
  ButtonState& b = Buttons(state);
  b.hoverReturnMin = EvaluateExpression(state);
  b.hoverReturnMax = ReadNextNumber(state);
}
void CommandBtntime(EngineState& state) {
  ButtonState& b = Buttons(state);
  b.timeout = EvaluateExpression(state);
  // Cleared on purpose: a btntime2 given earlier would otherwise leave its voice flag set for this
  // timeout.
  b.timeoutWaitsVoice = 0;
}
void CommandBtntime2(EngineState& state) {
  ButtonState& b = Buttons(state);
  b.timeout = EvaluateExpression(state);
  b.timeoutWaitsVoice = 1;
}
void CommandUsewheel(EngineState& state) {
  Buttons(state).useWheel = 1;
}
void CommandUseescspc(EngineState& state) {
  Buttons(state).useEscSpace = 1;
}
void CommandBtnnowindowerase(EngineState& state) {
  Buttons(state).noWindowErase = 1;
}
void CommandSpclclk(EngineState& state) {
  Buttons(state).spaceClicks = 1;
}
void CommandEscoutcursor(EngineState& state) {
  ButtonState& b = Buttons(state);
  b.escapeMovesPointer = 1;
  b.escapeX = EvaluateExpression(state);
  b.escapeY = ReadNextNumber(state);
}

// The get... commands each switch on one member of `keys` and have no off form here; btndef resets
// the whole set.
void CommandGetcursor(EngineState& state) {
  Buttons(state).keys.cursor = 1;
}
void CommandGetenter(EngineState& state) {
  Buttons(state).keys.enter = 1;
}
void CommandGetfunction(EngineState& state) {
  Buttons(state).keys.function = 1;
}
void CommandGetinsert(EngineState& state) {
  Buttons(state).keys.insert = 1;
}
void CommandGetpage(EngineState& state) {
  Buttons(state).keys.page = 1;
}
void CommandGetpageup(EngineState& state) {
  Buttons(state).keys.pageUp = 1;
}
void CommandGetskipoff(EngineState& state) {
  Buttons(state).keys.skipOff = 1;
}
void CommandGettab(EngineState& state) {
  Buttons(state).keys.tab = 1;
}
void CommandGetzxc(EngineState& state) {
  Buttons(state).keys.zxc = 1;
}

}  // namespace

// Adds a button at the end of the table and works out its edges, whatever the caller left in right
// and bottom. A full table is a script error.
void AppendButton(EngineState& state, const ButtonDef& button) {
  std::vector<ButtonDef>& defs = Buttons(state).defs;
  if (defs.size() >= ButtonState::kCapacity) {
    ScriptError(state, "エラー",
                "ボタン定義がオーバーフローしました。btndef命令は適切に使われていますか？");
  }
  ButtonDef d = button;
  // Edges are inclusive: x 100 and width 50 give right 149, and width 0 gives 99, which no point
  // can hit. The sum is made in 64 bits and then clamped, so extreme script values cannot wrap.
  d.right =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{d.x} + d.width - 1, INT32_MIN, INT32_MAX));
  d.bottom =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{d.y} + d.height - 1, INT32_MIN, INT32_MAX));
  defs.push_back(std::move(d));
}

// The sheet picture buttons show their hover regions from; blt draws from it.
Surface* ButtonSheetPicture(EngineState& state) {
  Surface& picture = state.text.buttons.hoverPicture;
  // Null stands for no sheet, as after btndef "". The surface belongs to the state, and a later
  // btndef changes what the pointer shows.
  return picture.Empty() ? nullptr : &picture;
}

std::span<const CommandBinding> ButtonCommands() {
  // Static storage keeps the returned span valid after the call. btntimer shares its handler with
  // btntime, and existspbtn with spbtn.
  static constexpr CommandBinding kCommands[] = {
      {"btn", CommandBtn},
      {"btn0down", CommandBtn0down},
      {"btnarea", CommandBtnarea},
      {"btncancel", CommandBtncancel},
      {"btndef", CommandBtndef},
      {"btndown", CommandBtndown},
      {"btnnowindowerase", CommandBtnnowindowerase},
      {"btntime", CommandBtntime},
      {"btntime2", CommandBtntime2},
      {"btntimer", CommandBtntime},
      {"cellcheckexbtn", CommandCellcheckexbtn},
      {"cellcheckspbtn", CommandCellcheckspbtn},
      {"delbtn", CommandDelbtn},
      {"escoutcursor", CommandEscoutcursor},
      {"exbtn", CommandExbtn},
      {"exbtn_d", CommandExbtnD},
      {"existspbtn", CommandSpbtn},
      {"getcursor", CommandGetcursor},
      {"getenter", CommandGetenter},
      {"getfunction", CommandGetfunction},
      {"getinsert", CommandGetinsert},
      {"getmouseover", CommandGetmouseover},
      {"getpage", CommandGetpage},
      {"getpageup", CommandGetpageup},
      {"getskipoff", CommandGetskipoff},
      {"gettab", CommandGettab},
      {"getzxc", CommandGetzxc},
      {"maskbtn", CommandMaskbtn},
      {"spbtn", CommandSpbtn},
      {"spbtn2", CommandSpbtn2},
      {"spclclk", CommandSpclclk},
      {"transbtn", CommandTransbtn},
      {"usewheel", CommandUsewheel},
      {"useescspc", CommandUseescspc},
  };
  return kCommands;
}

}  // namespace tarv
