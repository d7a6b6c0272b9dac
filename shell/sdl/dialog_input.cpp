// The dialogs in the window: showing them, their pointer input, and the
// text input that is on only while a dialog's field has the focus.
#include "shell/platform/encoding.h"
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {

void SdlPlatform::ShowDialog(const Dialog* dialog) {
  dialog_view_->SetDialog(dialog);
  UpdateTextInput();
  Render();
}

void SdlPlatform::ShowDebugWindow(const Dialog* window) {
  if (window != debug_window_) {
    debug_window_ = window;
    dialog_view_->SetDebugWindow(window);
    debug_window_drawn_ = SDL_GetTicks64();
    Render();
    return;
  }
  // The trace changes it with every command: redrawn from PumpInput.
  debug_window_dirty_ = true;
}

void SdlPlatform::UpdateTextInput() {
  SDL_Rect field;
  if (!dialog_view_->FocusedFieldRect(field)) {
    if (SDL_IsTextInputActive()) SDL_StopTextInput();
    return;
  }
  // The input method's candidate window is placed by the field (window points).
  int window_w = 1, window_h = 1, drawable_w = 1, drawable_h = 1;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  SDL_GetRendererOutputSize(renderer_, &drawable_w, &drawable_h);
  SDL_Rect points{
      field.x * window_w / std::max(drawable_w, 1), field.y * window_h / std::max(drawable_h, 1),
      field.w * window_w / std::max(drawable_w, 1), field.h * window_h / std::max(drawable_h, 1)};
  SDL_SetTextInputRect(&points);
  if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void SdlPlatform::TranslateTextInput(const char* utf8) {
  // Each character arrives as its Shift-JIS bytes, one message a byte; a
  // character with no Shift-JIS form is refused.
  for (char c : TypedTextToSjis(utf8)) {
    Message m;
    m.kind = MessageKind::Char;
    m.code = static_cast<unsigned char>(c);
    Post(m);
  }
  dialog_view_->SetComposition(std::string(), 0);
}

int SdlPlatform::TypedCharacter(const SDL_KeyboardEvent& event) const {
  SDL_Keycode key = event.keysym.sym;
  if (key < 0x20 || key >= 0x7F) return 0;
  bool shifted = (event.keysym.mod & KMOD_SHIFT) != 0;
  bool caps = (event.keysym.mod & KMOD_CAPS) != 0;
  if (key >= 'a' && key <= 'z' && shifted != caps) return static_cast<int>(key - 'a' + 'A');
  return static_cast<int>(key);
}

bool SdlPlatform::DialogTakesEvent(const SDL_Event& event) {
  if (!dialog_view_ || !dialog_view_->Shown()) return false;
  float x = 0, y = 0;
  bool taken = false;
  switch (event.type) {
    case SDL_MOUSEMOTION:
      WindowToDrawable(event.motion.x, event.motion.y, x, y);
      taken = dialog_view_->PointerMoved(x, y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                   : event.button.button == SDL_BUTTON_RIGHT ? 1
                                                             : -1;
      WindowToDrawable(event.button.x, event.button.y, x, y);
      taken = dialog_view_->ButtonChanged(x, y, button, event.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL:
      taken = dialog_view_->WheelMoved(static_cast<float>(event.wheel.y));
      break;
    default:
      return false;
  }
  if (taken) {
    PostDialogActs();
    Render();
  }
  return taken;
}

void SdlPlatform::PostDialogActs() {
  for (const Message& act : dialog_view_->TakeActs()) Post(act);
}

}  // namespace tarv::shell
