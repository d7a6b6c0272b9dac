// Pointer input for the in-window menu bar. The bar and its open popups take
// the pointer events over them, as a menu does: an open popup takes every
// button event (a press outside closes it), and a release belongs to where
// its press went. Everything else reaches the engine as window messages.
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {
namespace {

// The menu knows the left and right buttons.
int MenuButton(uint8_t sdl_button) {
  if (sdl_button == SDL_BUTTON_LEFT) return 0;
  if (sdl_button == SDL_BUTTON_RIGHT) return 1;
  return -1;
}

}  // namespace

bool SdlPlatform::MenuTakesEvent(const SDL_Event& event) {
  if (!menu_view_ || !menu_view_->Shown()) return false;
  if (menu_view_->PopupOpen()) {
    // An open popup takes the typing as well (a release still reaches the
    // engine, so that no key stays held): the arrows move through the
    // menus, Enter chooses, Escape closes.
    if (event.type == SDL_TEXTINPUT) return true;
    if (event.type == SDL_KEYDOWN) {
      menu_view_->KeyPressed(event.key.keysym.sym);
      PostChosenMenuCommands();
      return true;
    }
  }
  float x = 0, y = 0;
  bool taken = false;
  switch (event.type) {
    case SDL_MOUSEMOTION: {
      WindowToDrawable(event.motion.x, event.motion.y, x, y);
      bool over_bar = y < static_cast<float>(menu_view_->BarHeight());
      taken = over_bar || menu_view_->PopupOpen() || menu_pressed_[0] || menu_pressed_[1];
      // One more move after the pointer left clears the bar's highlight.
      if (taken || menu_hovered_) menu_view_->PointerMoved(x, y);
      menu_hovered_ = taken;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = MenuButton(event.button.button);
      WindowToDrawable(event.button.x, event.button.y, x, y);
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (down) {
        bool over_bar = y < static_cast<float>(menu_view_->BarHeight());
        taken = over_bar || menu_view_->PopupOpen();
        if (button >= 0) menu_pressed_[button] = taken;
      } else {
        taken = button >= 0 ? menu_pressed_[button] : menu_view_->PopupOpen();
        if (button >= 0) menu_pressed_[button] = false;
      }
      if (taken && button >= 0) menu_view_->ButtonChanged(x, y, button, down);
      break;
    }
    default:
      return false;
  }
  PostChosenMenuCommands();
  return taken;
}

void SdlPlatform::PostChosenMenuCommands() {
  for (int32_t command : menu_view_->TakeChosen()) {
    Message m;
    m.kind = MessageKind::MenuCommand;
    m.code = command;
    Post(m);
  }
}

}  // namespace tarv::shell
