// ConfirmPanel: a question and "はい" / "いいえ" drawn on a dimmed screen
// with the menu look, answered with the mouse or the arrow keys.
#include <algorithm>

#include "shell/platform/encoding.h"
#include "shell/window/pump.h"
#include "text/draw_string.h"
#include "text/system_call.h"
#include "text/system_screen.h"
#include "text/system_sound.h"
#include "text/wait_input.h"

namespace tarv {
namespace {

class Panel {
 public:
  explicit Panel(EngineState& state) : state_(state), look_(state.text.menuLook) {}
  int32_t Ask(std::string_view question);

 private:
  void Draw(int32_t k, bool highlighted);
  int32_t HitAt(int32_t x, int32_t y) const;
  void Highlight(int32_t k);
  void MovePointerTo(int32_t k) { state_.platform->MovePointer(choiceX_[k] + 1, choiceY_ + 1); }
  void AnswerAsScripted();

  EngineState& state_;
  const MenuLook& look_;
  int32_t choiceX_[2] = {1, 1};
  int32_t choiceY_ = 1;
  int32_t highlight_ = -1;
};

const char* const kChoices[2] = {"はい　", "いいえ"};

void Panel::Draw(int32_t k, bool highlighted) {
  if (k < 0 || k > 1) return;
  int32_t x = -choiceX_[k], y = -choiceY_;
  DrawString(state_, shell::Sjis(kChoices[k]), x, y, highlighted ? look_.highlight : look_.normal);
}

// A choice is hit within one text-window line advance from the choices'
// top and three menu character advances from the choice's left edge.
int32_t Panel::HitAt(int32_t x, int32_t y) const {
  if (y < choiceY_ || y >= choiceY_ + state_.text.window.advanceY) return -1;
  for (int32_t k = 0; k < 2; ++k) {
    if (x >= choiceX_[k] && x < choiceX_[k] + 3 * look_.advanceX) return k;
  }
  return -1;
}

void Panel::Highlight(int32_t k) {
  if (k == highlight_) return;
  if (k >= 0) PlayMenuSound(state_, MenuSound::Select);
  Draw(highlight_, false);
  highlight_ = k;
  Draw(highlight_, true);
}

// An answer queued by the event file is given as a player would: the
// pointer moves onto the choice and the left button is released there.
void Panel::AnswerAsScripted() {
  bool yes = true;
  if (!state_.platform->TakeScriptedAnswer(yes)) return;
  int32_t k = yes ? 0 : 1;
  MovePointerTo(k);
  shell::Message up;
  up.kind = shell::MessageKind::ButtonUp;
  up.button = shell::MouseButton::Left;
  up.x = choiceX_[k] + 1;
  up.y = choiceY_ + 1;
  state_.platform->Queue().Post(up);
}

int32_t Panel::Ask(std::string_view question) {
  TextState& t = state_.text;
  t.skipMode = 0;
  OpenSystemScreen(state_);
  PlayMenuSound(state_, MenuSound::Open);
  int32_t width = state_.script.screenWidth, height = state_.script.screenHeight;
  int64_t qx = width / 2 - static_cast<int64_t>(question.size()) * look_.advanceX / 4;
  int32_t x = -static_cast<int32_t>(std::clamp<int64_t>(qx, 1, INT32_MAX));
  int32_t y = -std::max(1, height / 2 - look_.advanceY);
  const RgbColour& c = t.window.textColour;
  DrawString(state_, question, x, y, (c.red << 16) | (c.green << 8) | c.blue);
  choiceY_ = std::max(1, height / 2 + look_.advanceY);
  choiceX_[0] = std::max(1, width / 2 - 4 * look_.advanceX);
  choiceX_[1] = std::max(1, width / 2 + 2 * look_.advanceX);
  Draw(0, false);
  Draw(1, false);

  shell::Platform& platform = *state_.platform;
  WindowState& input = state_.window;
  DiscardStaleClicks(platform);
  input.leftClick = 0;
  input.rightClick = 0;
  PostPointerMoveHere(state_);
  AnswerAsScripted();
  KeyRepeat arrows;
  shell::InputWaitScope input_only(platform, shell::InputWait::Selection);
  input_only.Set(true);
  int32_t result = -1;
  for (;;) {
    if (ScreenInterrupted(state_) || state_.script.systemResetPending) break;
    shell::Message m;
    bool took = PumpOneSleepWhenIdle(state_, &m);
    bool left = arrows.Due(state_, shell::vk::kLeft) || arrows.Due(state_, shell::vk::kUp);
    bool right =
        !left && (arrows.Due(state_, shell::vk::kRight) || arrows.Due(state_, shell::vk::kDown));
    // Either arrow goes to the other choice; from none, Left and Up go to
    // "はい", Right and Down to "いいえ".
    if (left || right) MovePointerTo(highlight_ >= 0 ? 1 - highlight_ : (left ? 0 : 1));
    if (took && m.kind == shell::MessageKind::PointerMove) Highlight(HitAt(m.x, m.y));
    if (input.leftClick) {
      input.leftClick = 0;
      if (highlight_ >= 0) {
        PlayMenuSound(state_, highlight_ == 0 ? MenuSound::Yes : MenuSound::No);
        result = highlight_ == 0 ? 1 : 0;
        Draw(highlight_, false);
        break;
      }
    }
    bool escape = platform.KeyPressed(shell::vk::kEscape);
    if (input.rightClick || escape) {
      if (escape) WaitForKeyRelease(state_, shell::vk::kEscape);
      input.rightClick = 0;
      if (!look_.sounds[static_cast<size_t>(MenuSound::Cancel)].empty()) {
        Draw(highlight_, false);
        PlayMenuSound(state_, MenuSound::Cancel);
      }
      break;
    }
  }
  CloseSystemScreen(state_);
  return result;
}

}  // namespace

int32_t ConfirmPanel(EngineState& state, std::string_view question_sjis) {
  Panel panel(state);
  return panel.Ask(question_sjis);
}

}  // namespace tarv
