// RunSelection: the choices are drawn with DrawString, the highlight follows
// pointer moves (the arrow keys move the pointer and act through the move
// that follows), and a click on the highlighted choice picks it.
#include "text/selection.h"
#include "text/game_loaded.h"

#include <algorithm>

#include "graphics/composition.h"
#include "graphics/dirty_rect.h"
#include "graphics/effect.h"
#include "shell/window/pump.h"
#include "text/draw_string.h"
#include "text/game_loaded.h"
#include "text/lookback.h"
#include "text/scene_seam.h"
#include "text/system_call.h"
#include "text/system_screen.h"
#include "text/system_sound.h"
#include "text/wait_input.h"

namespace tarv {
namespace {

// With right and bottom exclusive, the bottom of one choice can equal the top of the next and no
// pointer position hits both.
struct ChoiceArea {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// One run of a selection. It keeps references to the engine state and the texts, so both must
// outlive it. LayOut has to come before HitAt, Highlight and MovePointerTo, which rely on the
// geometry it fills in.
class Selection {
 public:
  Selection(EngineState& state, SelectionForm form, const std::vector<std::string>& texts)
      : state_(state), menu_(form == SelectionForm::Menu), texts_(texts) {}

  int32_t Run();

 private:
  void Start();
  void LayOut();
  void Draw(int32_t k, bool highlighted);
  int32_t HitAt(int32_t x, int32_t y) const;
  void Highlight(int32_t k);
  void MovePointerTo(int32_t k);
  std::string_view Sound(size_t story_index, MenuSound menu_sound) const;
  // The right-click handler or the lookback ran: true when the selection
  // must be left.
  bool ResumeAfterHandler();

  EngineState& state_;
  bool menu_;
  const std::vector<std::string>& texts_;
  // In screen pixels, same index as texts_; filled in both forms.
  std::vector<ChoiceArea> areas_;
  std::vector<int32_t> startLines_;  // story form: one per choice plus the line after the last
  // Menu form only: the top left pixel of each text, kept positive here and negated in Draw.
  std::vector<int32_t> menuX_, menuY_;
  // Story form only: the text column at which every choice starts.
  int32_t column_ = 0;
  // -1 while no choice is highlighted.
  int32_t highlight_ = -1;
};

// The story form has its own three sounds by index; the menu form takes them from the menu look by
// enumerator, so each caller passes both.
std::string_view Selection::Sound(size_t story_index, MenuSound menu_sound) const {
  const TextState& t = state_.text;
  if (menu_) return t.menuLook.sounds[static_cast<size_t>(menu_sound)];
  return t.selectSounds[story_index];
}

void Selection::Start() {
  TextState& t = state_.text;
  TextWindow& w = t.window;
  PlaySystemSound(state_, Sound(0, MenuSound::Open));
  // Cleared here so that, after a handler has run, a set flag can only mean that the routine was
  // entered from this selection.
  state_.control.inRightClickRoutine = 0;
  t.skipMode = 0;
  highlight_ = -1;
  // The menu form is drawn over a dimmed still of the scene, so it needs neither the redraw nor
  // the window effect below.
  if (menu_) {
    OpenSystemScreen(state_);
    DimSystemScreen(state_);
    w.requestedVisible = 1;
    return;
  }
  // Read before the redraw. A window already on screen is just refreshed; one that was hidden
  // comes in with the window effect.
  bool was_displayed = w.displayed != 0;
  w.requestedVisible = 1;
  MarkWholeScreenDirty(state_);
  if (was_displayed) {
    ShowDirtyAtOnce(state_);
  } else {
    RefreshDirty(state_);
    RunWindowEffect(state_);
  }
}

void Selection::LayOut() {
  const TextState& t = state_.text;
  const TextWindow& w = t.window;
  size_t count = texts_.size();
  areas_.assign(count, {});
  // The sizes come from the script, so the sums are done in 64 bits and clamped before they are
  // stored.
  if (menu_) {
    const MenuLook& m = t.menuLook;
    int64_t width = state_.script.screenWidth, height = state_.script.screenHeight;
    int64_t longest = 0;
    for (const std::string& s : texts_) longest = std::max<int64_t>(longest, s.size());
    // Lengths are in bytes and a full-width character has two, so the line is advanceX * longest /
    // 2 wide and half of that is a quarter. With advanceX 26 and 12 bytes, half is 78 and the area
    // 156 wide, six characters.
    int64_t half = m.advanceX * longest / 4;
    // Lines are placed around the middle of the screen. At height 480 and advanceY 30, four
    // choices get tops 180, 210, 240 and 270, evenly around 240; three get 210, 240 and 270.
    int64_t b = static_cast<int64_t>(count / 2);
    menuX_.assign(count, 0);
    menuY_.assign(count, 0);
    for (size_t j = 0; j < count; ++j) {
      int64_t top = height / 2 - (b - static_cast<int64_t>(j)) * m.advanceY;
      ChoiceArea& a = areas_[j];
      a.left = static_cast<int32_t>(std::clamp<int64_t>(width / 2 - half, INT32_MIN, INT32_MAX));
      a.right = static_cast<int32_t>(std::clamp<int64_t>(width / 2 + half, INT32_MIN, INT32_MAX));
      a.top = static_cast<int32_t>(std::clamp<int64_t>(top, INT32_MIN, INT32_MAX));
      a.bottom = static_cast<int32_t>(std::clamp<int64_t>(top + m.advanceY, INT32_MIN, INT32_MAX));
      // A pixel position is passed to DrawString negated: it must stay
      // above 0 or it would be taken as a cell.
      menuX_[j] = std::max(1, a.left);
      menuY_[j] = std::max(1, a.top);
      Draw(static_cast<int32_t>(j), false);
    }
    return;
  }
  // The choices start at the text cursor, below or beside what the page already shows.
  column_ = t.cursorColumn;
  int32_t line = t.cursorLine;
  int32_t width = 0;
  startLines_.clear();
  for (size_t k = 0; k < count; ++k) {
    // Noted before drawing, as DrawString moves line on: a text that takes several lines pushes
    // the next choice down.
    startLines_.push_back(line);
    // A fresh copy for each choice, so that all of them start in the same column.
    int32_t x = column_;
    width = std::max(width, DrawString(state_, texts_[k], x, line, t.selectNormal));
  }
  // The closing entry gives the last choice its bottom edge.
  startLines_.push_back(line);
  for (size_t k = 0; k < count; ++k) {
    ChoiceArea& a = areas_[k];
    // The hit area starts one pixel right of the first cell's left edge.
    a.left = w.originX + column_ * w.advanceX + 1;
    // Every area is as wide as the widest choice. With originX 8, column 2, advanceX 26 and width
    // 5, it runs from 61 up to but not including 191.
    a.right = w.originX + (column_ + width) * w.advanceX + 1;
    a.top = w.originY + startLines_[k] * w.advanceY;
    a.bottom = w.originY + startLines_[k + 1] * w.advanceY;
  }
}

void Selection::Draw(int32_t k, bool highlighted) {
  // Highlight and Run pass -1 when nothing is highlighted; that draws nothing.
  if (k < 0 || static_cast<size_t>(k) >= texts_.size()) return;
  const TextState& t = state_.text;
  if (menu_) {
    int32_t x = -menuX_[static_cast<size_t>(k)], y = -menuY_[static_cast<size_t>(k)];
    DrawString(state_, texts_[static_cast<size_t>(k)], x, y,
               highlighted ? t.menuLook.highlight : t.menuLook.normal);
    return;
  }
  // Copies, because DrawString is handed variables it may move and the stored layout must stay as
  // it is.
  int32_t x = column_, y = startLines_[static_cast<size_t>(k)];
  DrawString(state_, texts_[static_cast<size_t>(k)], x, y,
             highlighted ? t.selectHighlight : t.selectNormal);
}

// Gives -1 when the pointer is on no choice, which makes Highlight take the highlight away.
int32_t Selection::HitAt(int32_t x, int32_t y) const {
  for (size_t k = 0; k < areas_.size(); ++k) {
    const ChoiceArea& a = areas_[k];
    if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return static_cast<int32_t>(k);
  }
  return -1;
}

// Pointer moves within the same choice end at the first line, so the sound is not repeated and
// nothing is redrawn. Leaving all choices is silent. The old choice is drawn in its normal colour
// before the new one is lit.
void Selection::Highlight(int32_t k) {
  if (k == highlight_) return;
  if (k >= 0) PlaySystemSound(state_, Sound(1, MenuSound::Select));
  Draw(highlight_, false);
  highlight_ = k;
  Draw(highlight_, true);
}

// Left and top belong to the area, so the pointer move that follows hits this choice and Highlight
// does the rest. k must be a valid index.
void Selection::MovePointerTo(int32_t k) {
  const ChoiceArea& a = areas_[static_cast<size_t>(k)];
  state_.platform->MovePointer(a.left, a.top);
}

bool Selection::ResumeAfterHandler() {
  const EngineState& s = state_;
  if (s.control.inRightClickRoutine || s.script.systemResetPending || GameLoaded(s)) {
    return true;
  }
  // The click that closed the handler must not pick a choice as well. The highlight changes only
  // on pointer moves, so one is posted to find the choice under the pointer again.
  DiscardStaleClicks(*state_.platform);
  state_.window.leftClick = 0;
  state_.window.rightClick = 0;
  PostPointerMoveHere(state_);
  return false;
}

// Sets up the screen, then handles one message per round until a choice, a cancel or an
// interruption. Every way out is a break, so the menu form always reaches CloseSystemScreen.
int32_t Selection::Run() {
  Start();
  LayOut();
  shell::Platform& platform = *state_.platform;
  WindowState& input = state_.window;
  // A click made before the choices were on screen must not pick one; the posted move lights the
  // choice the pointer already rests on.
  DiscardStaleClicks(platform);
  input.leftClick = 0;
  input.rightClick = 0;
  PostPointerMoveHere(state_);
  KeyRepeat arrows;
  int32_t count = static_cast<int32_t>(texts_.size());
  shell::InputWaitScope input_only(platform, shell::InputWait::Selection);
  input_only.Set(true);
  // The result when the loop is interrupted. In story form 0 looks like the first choice, so the
  // caller has to test for a reset before using it.
  int32_t result = menu_ ? -1 : 0;
  for (;;) {
    if (ScreenInterrupted(state_)) break;
    shell::Message m;
    bool took = PumpOneSleepWhenIdle(state_, &m);
    // The arrows wrap around. With four choices, up from 0 or from no highlight goes to 3, and
    // down from 3 or from no highlight goes to 0. highlight_ itself changes only when the pointer
    // move arrives.
    if (arrows.Due(state_, shell::vk::kUp)) {
      MovePointerTo(highlight_ <= 0 ? count - 1 : highlight_ - 1);
    } else if (arrows.Due(state_, shell::vk::kDown)) {
      MovePointerTo(highlight_ < 0 || highlight_ >= count - 1 ? 0 : highlight_ + 1);
    }
    if (took && m.kind == shell::MessageKind::PointerMove) Highlight(HitAt(m.x, m.y));
    // The click is used up even when no choice is highlighted, so it cannot pick one that is lit
    // later.
    if (input.leftClick) {
      input.leftClick = 0;
      if (highlight_ >= 0) {
        PlaySystemSound(state_, Sound(2, MenuSound::Decide));
        result = highlight_;
        Draw(highlight_, false);
        break;
      }
    }
    // Turning the wheel up opens the lookback, in story form only.
    if (!menu_ && took && m.kind == shell::MessageKind::Wheel && m.delta > 0) {
      state_.control.interruptedWaitKind = 2;
      input_only.Set(false);
      OpenLookback(state_);
      ResumeAfterHandler();
      input_only.Set(true);
    }
    bool escape = platform.KeyPressed(shell::vk::kEscape);
    if (input.rightClick || escape) {
      // Escape acts as a right click. Waiting for its release keeps a held key from acting again
      // in the next round.
      if (escape) WaitForKeyRelease(state_, shell::vk::kEscape);
      input.rightClick = 0;
      // The highlight is taken off before the handler runs; if the selection goes on, the move
      // posted by ResumeAfterHandler lights the choice again.
      Draw(highlight_, false);
      highlight_ = -1;
      if (menu_) {
        PlayMenuSound(state_, MenuSound::Cancel);
        result = -1;
        break;
      }
      state_.control.interruptedWaitKind = 2;
      // The selection's input wait is lifted while the system call runs, and is set again only if
      // the selection goes on.
      input_only.Set(false);
      RunSystemCall(state_, kRightClickCall);
      if (ResumeAfterHandler()) {
        result = -1;
        break;
      }
      input_only.Set(true);
    }
    // The menu stands on a still backdrop, so animations run on in story form only.
    if (!menu_) RunAnimationStep(state_);
  }
  if (menu_) CloseSystemScreen(state_);
  return result;
}

}  // namespace

int32_t RunSelection(EngineState& state, SelectionForm form,
                     const std::vector<std::string>& texts) {
  // Checked before any sound or drawing. The loop relies on at least one choice, since the arrow
  // keys index up to count - 1.
  if (texts.empty()) return -1;
  Selection selection(state, form, texts);
  return selection.Run();
}

}  // namespace tarv
