// Operating-system input as the engine's messages: SDL events become
// button, pointer, wheel, key, character, focus and close messages, with
// keys named by their Windows virtual-key numbers.
#include "shell/platform/encoding.h"
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {
namespace {

// The virtual-key number of an SDL key; 0 for keys the engine has no name for.
int VirtualKeyFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return vk::kF1 + (key - SDLK_F1);
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return vk::kNumpad0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_KP_0:
      return vk::kNumpad0;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return vk::kReturn;
    case SDLK_ESCAPE:
      return vk::kEscape;
    case SDLK_SPACE:
      return vk::kSpace;
    case SDLK_TAB:
      return vk::kTab;
    case SDLK_BACKSPACE:
      return vk::kBack;
    case SDLK_UP:
      return vk::kUp;
    case SDLK_DOWN:
      return vk::kDown;
    case SDLK_LEFT:
      return vk::kLeft;
    case SDLK_RIGHT:
      return vk::kRight;
    case SDLK_PAGEUP:
      return vk::kPrior;
    case SDLK_PAGEDOWN:
      return vk::kNext;
    case SDLK_HOME:
      return vk::kHome;
    case SDLK_END:
      return vk::kEnd;
    case SDLK_INSERT:
      return vk::kInsert;
    case SDLK_DELETE:
      return vk::kDelete;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return vk::kControl;
    case SDLK_LALT:
    case SDLK_RALT:
      return vk::kMenu;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return vk::kShift;
    default:
      return 0;
  }
}

// The character a key types that SDL reports only as a key (text input
// covers the printable ones); 0 for none.
int ControlCharacterFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return '\r';
    case SDLK_ESCAPE:
      return 0x1B;
    case SDLK_TAB:
      return '\t';
    case SDLK_BACKSPACE:
      return '\b';
    default:
      return 0;
  }
}

}  // namespace

void SdlPlatform::PumpInput() {
  if (player_) player_->PlayUntil(Elapsed(), *this);
  SDL_Event event;
  while (SDL_PollEvent(&event)) TranslateEvent(event);
  // The debug window follows the trace at most every 50 ms.
  if (debug_window_dirty_ && SDL_GetTicks64() - debug_window_drawn_ >= 50) {
    debug_window_dirty_ = false;
    debug_window_drawn_ = SDL_GetTicks64();
    dialog_view_->Refresh();
    Render();
  }
  // The menu bar changed its look (a highlight, a popup): show it.
  if (menu_view_->TakeRedraw()) Render();
  PostTimerTickIfDue();
}

void SdlPlatform::TranslateEvent(const SDL_Event& event) {
  if (DialogTakesEvent(event) || MenuTakesEvent(event)) return;
  if (TranslateControllerEvent(event)) return;
  Message m;
  switch (event.type) {
    case SDL_WINDOWEVENT:
      TranslateWindowEvent(event.window);
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      TranslateKey(event.key);
      return;
    case SDL_TEXTINPUT:
      TranslateTextInput(event.text.text);
      return;
    case SDL_TEXTEDITING:
      dialog_view_->SetComposition(event.edit.text, event.edit.start);
      Render();
      return;
    case SDL_MOUSEMOTION:
      m.kind = MessageKind::PointerMove;
      WindowToScreen(event.motion.x, event.motion.y, m.x, m.y);
      pointer_x_ = m.x;
      pointer_y_ = m.y;
      Post(m);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) {
        m.button = MouseButton::Left;
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        m.button = MouseButton::Right;
      } else if (event.button.button == SDL_BUTTON_MIDDLE) {
        m.button = MouseButton::Middle;
      } else {
        return;
      }
      m.kind = event.type == SDL_MOUSEBUTTONDOWN ? MessageKind::ButtonDown : MessageKind::ButtonUp;
      WindowToScreen(event.button.x, event.button.y, m.x, m.y);
      Post(m);
      return;
    case SDL_MOUSEWHEEL: {
      int notches = event.wheel.y;
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return;
      m.kind = MessageKind::Wheel;
      m.delta = notches * 120;
      m.x = pointer_x_;
      m.y = pointer_y_;
      Post(m);
      return;
    }
    default:
      // SDL_QUIT follows the close of the only window, which already asked.
      return;
  }
}

void SdlPlatform::TranslateWindowEvent(const SDL_WindowEvent& event) {
  Message m;
  // Every window event may come with a new drawable size (a resize, another
  // display, another pixel density).
  UpdateLayout();
  switch (event.event) {
    case SDL_WINDOWEVENT_MOVED:
      NoteWindowGeometry();
      return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      NoteWindowGeometry();
      Render();
      return;
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      Render();
      return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      m.kind = MessageKind::FocusChange;
      m.code = event.event == SDL_WINDOWEVENT_FOCUS_GAINED ? 1 : 0;
      Post(m);
      return;
    case SDL_WINDOWEVENT_CLOSE:
      m.kind = MessageKind::Close;
      Post(m);
      return;
    default:
      return;
  }
}

void SdlPlatform::TranslateKey(const SDL_KeyboardEvent& event) {
  SDL_Keycode key = event.keysym.sym;
  bool down = event.type == SDL_KEYDOWN;
  Message m;
  // Alt+Enter reaches the engine as keys: its pump translates the accelerator.
  int virtual_key = VirtualKeyFor(key);
  if (virtual_key) {
    m.kind = down ? MessageKind::KeyDown : MessageKind::KeyUp;
    m.key = virtual_key;
    Post(m);
  }
  int character = ControlCharacterFor(key);
  if (!character && down && !SDL_IsTextInputActive()) character = TypedCharacter(event);
  if (down && character && !(event.keysym.mod & (KMOD_CTRL | KMOD_ALT))) {
    Message c;
    c.kind = MessageKind::Char;
    c.code = character;
    Post(c);
  }
}

}  // namespace tarv::shell
