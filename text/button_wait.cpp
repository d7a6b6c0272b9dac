// The button wait: hover, clicks, keys, the wheel and the time-out.
#include <optional>

#include "graphics/dirty_rect.h"
#include "graphics/effect.h"
#include "graphics/effect_frame.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"
#include "sound/sound.h"
#include "text/backlog.h"
#include "text/button_action.h"
#include "text/button_hover.h"
#include "text/button_keys.h"
#include "text/buttons.h"
#include "text/draw_string.h"
#include "text/scene_seam.h"
#include "text/text_display.h"
#include "text/text_window_ops.h"
#include "text/wait_input.h"

namespace tarv {
namespace {

// A negative autoModeTime is a time per character: -50 with a chunk of 20 characters waits 1000
// ms. The 64-bit product cannot overflow.
int64_t AutoModeWaitMs(const TextState& text) {
  if (text.autoModeTime >= 0) return text.autoModeTime;
  return -static_cast<int64_t>(text.autoModeTime) * text.chunkCharacters;
}

// Finish asks this to decide whether the page has to go to the backlog.
bool HasSelectionTextButtons(const ButtonState& b) {
  for (const ButtonDef& d : b.defs) {
    if (ButtonKindOf(d) == ButtonKind::SelectionText) return true;
  }
  return false;
}

// The wait's first steps: stale input dropped, sprite buttons at cell 0,
// text buttons in their colour, the default action, and the screen shown.
void PrepareButtons(EngineState& state, ButtonWaitMode mode, bool text_buttons) {
  shell::Platform& p = *state.platform;
  TextState& t = state.text;
  ButtonState& b = t.buttons;
  if (mode == ButtonWaitMode::Plain && !b.noWindowErase) HideTextWindowForChange(state, false);
  // Text mode keeps skipMode, because Run tests it right after the preparation.
  if (mode != ButtonWaitMode::Text) t.skipMode = 0;
  b.lastTextButton = -1;
  if (mode == ButtonWaitMode::Selection) {
    p.Queue().Take(
        [](const shell::Message& m) { return m.kind == shell::MessageKind::MenuCommand; });
  }
  auto release = [](const shell::Message& m) {
    return shell::IsLeftButtonUp(m) || shell::IsRightButtonUp(m);
  };
  // A release that is already queued stops auto and skip mode, so it has to be looked for before
  // the next step discards it.
  if (mode == ButtonWaitMode::Text && p.Queue().Peek(release)) {
    t.autoMode = 0;
    t.skipMode = 0;
  }
  p.Queue().Discard([&](const shell::Message& m) { return release(m) || shell::IsCharacter(m); });
  PumpOneNoSleep(state);
  // Cleared after the pump, so that a click it delivered cannot end the wait at once.
  state.window.leftClick = 0;
  state.window.rightClick = 0;

  for (const ButtonDef& d : b.defs) {
    ButtonKind kind = ButtonKindOf(d);
    if (kind != ButtonKind::Sprite && kind != ButtonKind::ActionSprite) continue;
    int32_t n = ButtonSprite(d);
    if (n < 0 || n >= kSpriteCount) continue;
    SpriteSlot& s = state.graphics.scene.sprites[static_cast<size_t>(n)];
    // Slots without a picture are left alone, and a sprite already shown at cell 0 needs no
    // redraw.
    if (s.tag.empty() || (s.visible && s.surface.cell == 0)) continue;
    // Marked before and after the change, since the old cell's area and the new one both need
    // redrawing.
    if (s.visible) MarkSpriteDirty(state, s);
    s.surface.cell = 0;
    s.visible = 1;
    MarkSpriteDirty(state, s);
  }
  if (text_buttons) {
    for (size_t i = 0; i < t.pageButtons.size(); ++i) RedrawTextButton(state, i, false);
  }
  if (AnyActions(state, text_buttons) && !b.defaultAction.empty()) {
    // The copy keeps the string intact should the action itself change defaultAction.
    std::string action = b.defaultAction;
    RunAction(state, action);
  }
  ShowDirtyAtOnce(state);
}

// Goes through DrawButtonHover with hovered off, so the texts first appear in the same look they
// return to when the pointer leaves them.
void DrawSelectionTexts(EngineState& state) {
  for (size_t i = 0; i < state.text.buttons.defs.size(); ++i) {
    if (ButtonKindOf(state.text.buttons.defs[i]) == ButtonKind::SelectionText) {
      DrawButtonHover(state, static_cast<int32_t>(i), false);
    }
  }
}

// The border line itself is inside: with 400, y 399 is outside and 400 is not; with -400, y 401 is
// outside. The negation is done in 64 bits so that the lowest int32_t value does not overflow.
bool PointerOutsideArea(const ButtonState& b, int32_t y) {
  if (b.buttonArea > 0) return y < b.buttonArea;
  if (b.buttonArea < 0) return y > -static_cast<int64_t>(b.buttonArea);
  return false;
}

// One button wait from preparation to result. Run prepares the screen and then repeats Pass until
// it yields a number. The object refers to the engine's state rather than copying it, so changes
// made by actions or pumped messages are seen in the next pass. platform_ must stay declared
// before input_only_, which is constructed from it.
class ButtonWaitRun {
 public:
  ButtonWaitRun(EngineState& state, ButtonWaitMode mode)
      : state_(state),
        platform_(*state.platform),
        buttons_(state.text.buttons),
        mode_(mode),
        input_only_(platform_, shell::InputWait::ButtonWait) {}

  int32_t Run();

 private:
  // A result that ends a pass; none: the wait goes on.
  std::optional<int32_t> Pass();
  std::optional<int32_t> OnPointerMove(int32_t x, int32_t y);
  int32_t Finish(int32_t result);
  // The unsigned subtraction survives a wrap of the clock.
  int32_t Elapsed() { return static_cast<int32_t>(platform_.Now() - start_); }
  void CopyPageToClipboard();

  EngineState& state_;
  shell::Platform& platform_;
  ButtonState& buttons_;
  ButtonWaitMode mode_;
  shell::InputWaitScope input_only_;
  bool text_buttons_ = false;
  // Below defs.size() an index into the table, from there on a page text button, -1 for none.
  int32_t hovered_ = -1;
  uint32_t start_ = 0;
  bool globals_written_ = false;
  int32_t skip_at_start_ = 0, auto_at_start_ = 0;
  ButtonKeyWatch keys_;
};

// Skipping is tested after PrepareButtons, so sprites are reset and the default action has run
// even when a text wait returns 0 at once.
int32_t ButtonWaitRun::Run() {
  TextState& t = state_.text;
  text_buttons_ = buttons_.textButtonsOn != 0;
  PrepareButtons(state_, mode_, text_buttons_);
  if (mode_ == ButtonWaitMode::Text &&
      ((t.skipMode && !t.autoClickActive) || SkipKeyHeld(state_))) {
    return 0;
  }
  DrawSelectionTexts(state_);
  // A button already under the pointer is hovered without the player moving the mouse.
  PostPointerMoveHere(state_);
  // The clock starts after the preparation, so the default action's time does not count towards
  // the time-out.
  start_ = platform_.Now();
  skip_at_start_ = t.skipMode;
  auto_at_start_ = t.autoMode;
  keys_.enterSeenUp = !platform_.KeyPressed(shell::vk::kReturn);
  std::optional<int32_t> result;
  // The test is whether a result exists, not its value, so a result of 0 also ends the loop.
  while (!(result = Pass())) {
  }
  return *result;
}

// Mode changes, interruptions and times are checked before the pump, so they can end the wait even
// when no message arrives. A pass takes at most one message and handles it in a fixed order:
// pointer, keys, left click, wheel, right click.
std::optional<int32_t> ButtonWaitRun::Pass() {
  TextState& t = state_.text;
  WindowState& w = state_.window;
  // Set anew in each pass, because a limited key release withdraws it and auto mode can change
  // during the wait.
  bool text_mode = mode_ == ButtonWaitMode::Text;
  // Only input ends the wait unless a time-out or auto mode may end it.
  input_only_.Set(buttons_.timeout < 0 && !(text_mode && (t.autoMode || t.autoClickActive)));
  if (buttons_.keys.skipOff) {
    if (t.skipMode != skip_at_start_) return -60;
    if (t.autoMode != auto_at_start_) return -61;
  }
  if (text_mode && ((t.skipMode && !t.autoClickActive) || SkipKeyHeld(state_))) return 0;
  // The window closing unwinds the wait as a menu reset does.
  if (state_.script.resetRequested || state_.script.quitRequested) return 0;
  int32_t elapsed = Elapsed();
  if (!globals_written_ && elapsed > 1000) {
    globals_written_ = true;
    // Seam: the global variables are written here (once per wait).
  }
  // With timeoutWaitsVoice an expired time-out is held back until the voice has finished.
  // lastWaitTime then gets the nominal time-out, not the longer elapsed time. The code is -5 with
  // the wheel on, since -2 then means a wheel turn.
  if (buttons_.timeout >= 0 && elapsed > buttons_.timeout &&
      (!buttons_.timeoutWaitsVoice || VoiceFinished(state_))) {
    // Seam: the global variables are written at this exit.
    buttons_.lastWaitTime = buttons_.timeout;
    return buttons_.useWheel ? -5 : -2;
  }
  // Auto mode also waits for the voice; the automatic click below goes by time alone.
  if (text_mode && t.autoMode && VoiceFinished(state_) && elapsed >= AutoModeWaitMs(t)) return 0;
  if (text_mode && t.autoClickActive && elapsed >= t.autoClickTime) return 0;

  shell::Message m;
  bool took = PumpOneSleepWhenIdle(state_, &m);
  if (took) {
    if (m.kind == shell::MessageKind::PointerMove) {
      // Hover is updated first, so a click handled in this pass counts for the button now under
      // the pointer.
      if (std::optional<int32_t> left = OnPointerMove(m.x, m.y)) return left;
    }
    StepPointerWithArrows(state_, keys_, hovered_);
    if (std::optional<int32_t> code = ReadButtonKeyCode(state_, keys_, hovered_, input_only_))
      return code;
    if (m.kind == shell::MessageKind::KeyDown && m.key == 'C' &&
        platform_.KeyPressed(shell::vk::kShift)) {
      CopyPageToClipboard();
    }
    bool held = platform_.KeyPressed(shell::vk::kLButton);
    bool pressed = (buttons_.pressMode == ButtonPressMode::Held && held) ||
                   (buttons_.pressMode == ButtonPressMode::HeldOverNothing && held && hovered_ < 0);
    if (w.leftClick || pressed) {
      w.leftClick = 0;
      int32_t number = hovered_ < 0 ? 0 : HoveredButtonNumber(state_, hovered_);
      // With 3 table buttons, hovered index 5 is page text button 2; erasetextbtn later uses this
      // index.
      if (hovered_ >= static_cast<int32_t>(buttons_.defs.size())) {
        buttons_.lastTextButton = hovered_ - static_cast<int32_t>(buttons_.defs.size());
      }
      return Finish(number);
    }
    if (buttons_.useWheel && m.kind == shell::MessageKind::Wheel && m.delta != 0) {
      return Finish(m.delta > 0 ? -2 : -3);
    }
    if (w.rightClick) {
      w.rightClick = 0;
      return Finish(-1);
    }
  }
  // Hovering alone ends the wait for numbers in this range. It returns without Finish, so
  // lastWaitTime and the page stay as they are.
  if (buttons_.hoverReturnMin > 0 && hovered_ >= 0) {
    int32_t number = HoveredButtonNumber(state_, hovered_);
    if (number >= buttons_.hoverReturnMin && number <= buttons_.hoverReturnMax) return number;
  }
  RunAnimationStep(state_);
  return std::nullopt;
}

// Gives -4 when the pointer has left the button area, otherwise updates the hover and lets the
// wait go on.
std::optional<int32_t> ButtonWaitRun::OnPointerMove(int32_t x, int32_t y) {
  if (buttons_.buttonArea != 0 && PointerOutsideArea(buttons_, y)) {
    if (!buttons_.noWindowErase) {
      // Hover drawing lives on the display only: the composed scene undoes it.
      SceneState& scene = state_.graphics.scene;
      shell::Rect screen{0, 0, scene.displaySurface.width, scene.displaySurface.height};
      CopySurfaceArea(scene.displaySurface, scene.sceneBuffer, screen);
      PresentDisplay(state_, screen);
    }
    return -4;
  }
  int32_t now_hovered = FindHoveredButton(state_, x, y, text_buttons_);
  if (now_hovered == hovered_) return std::nullopt;
  int32_t before = hovered_;
  hovered_ = now_hovered;
  // The old button is restored before the new one is drawn, so the new hover ends up on top where
  // they overlap. Either index may be -1.
  DrawButtonHover(state_, before, false);
  DrawButtonHover(state_, hovered_, true);
  return std::nullopt;
}

// Ends the wait for a click, the wheel or a right click.
int32_t ButtonWaitRun::Finish(int32_t result) {
  // In Selection mode the page is left alone; cselgoto commits and clears it when the script takes
  // the choice.
  if (mode_ != ButtonWaitMode::Selection && HasSelectionTextButtons(buttons_)) {
    CommitPageToBacklog(state_);
    ClearTextPage(state_);
  }
  buttons_.lastWaitTime = Elapsed();
  return result;
}

void ButtonWaitRun::CopyPageToClipboard() {
  platform_.SetClipboardText(PageText(state_, 0) + "\n");
}

}  // namespace

// A new run for each call, so hover, clock and key state never carry over from an earlier wait.
int32_t ButtonWait(EngineState& state, ButtonWaitMode mode) {
  ButtonWaitRun run(state, mode);
  return run.Run();
}

}  // namespace tarv
