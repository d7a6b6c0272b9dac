// Message boxes and the clipboard. A box is drawn inside the window
// (message_box_view.cpp) and answered there, modally; SDL's own box, which
// cannot draw Japanese without X core fonts, is only the fallback for a
// window without a renderer.
#include <cstdio>

#include "shell/platform/ui_language.h"
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {
namespace {

Uint32 BoxFlags(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Error:
      return SDL_MESSAGEBOX_ERROR;
    case MessageBoxIcon::Warning:
      return SDL_MESSAGEBOX_WARNING;
    default:
      return SDL_MESSAGEBOX_INFORMATION;
  }
}

MessageBoxAnswer DefaultAnswer(MessageBoxKind kind) {
  return kind == MessageBoxKind::YesNo ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok;
}

}  // namespace

SDL_Keycode NavigationKeyFor(int virtual_key) {
  switch (virtual_key) {
    case vk::kReturn:
      return SDLK_RETURN;
    case vk::kEscape:
      return SDLK_ESCAPE;
    case vk::kSpace:
      return SDLK_SPACE;
    case vk::kTab:
      return SDLK_TAB;
    case vk::kLeft:
      return SDLK_LEFT;
    case vk::kRight:
      return SDLK_RIGHT;
    case vk::kUp:
      return SDLK_UP;
    case vk::kDown:
      return SDLK_DOWN;
    default:
      return SDLK_UNKNOWN;
  }
}

MessageBoxAnswer SdlPlatform::ShowMessageBoxUtf8(const std::string& title, const std::string& text,
                                                 MessageBoxKind kind, MessageBoxIcon icon) {
  // Standard error keeps every error's text (and, in a scripted run, every
  // box's), as a headless run prints them.
  if (icon == MessageBoxIcon::Error || player_) {
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
  }
  if (player_) {
    // A queued `answer` answers a two-button question at once.
    bool yes = true;
    if (kind != MessageBoxKind::Ok && TakeScriptedAnswer(yes)) {
      if (yes) return DefaultAnswer(kind);
      return kind == MessageBoxKind::YesNo ? MessageBoxAnswer::No : MessageBoxAnswer::Cancel;
    }
    // A run whose events are used up has nobody to answer: yes or OK, as
    // the headless backend answers (this also confirms a `quit`).
    if (player_->Finished()) return DefaultAnswer(kind);
  }
  if (!renderer_ || box_) return ShowSystemMessageBox(title, text, kind, icon);
  return RunMessageBox(UiText(title), UiText(text), kind, icon);
}

MessageBoxAnswer SdlPlatform::RunMessageBox(const std::string& title, const std::string& text,
                                            MessageBoxKind kind, MessageBoxIcon icon) {
  box_ = std::make_unique<MessageBoxView>(renderer_, title, text, kind, icon);
  box_input_.clear();
  // A box at start-up, before the story shows the window, shows it.
  bool was_hidden = !shown_;
  if (was_hidden) SDL_ShowWindow(window_);
  UpdateBoxDisplay();
  bool was_waiting = player_ && player_->InInputWait();
  if (player_) player_->EnteringInputWait(Elapsed(), *this);
  std::optional<MessageBoxAnswer> answer;
  while (!answer) {
    UpdateBoxDisplay();
    Render();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 10)) {
      do {
        BoxTakesEvent(event);
      } while (SDL_PollEvent(&event));
    }
    if (player_) {
      player_->PlayUntil(Elapsed(), *this);
      TakeScriptedBoxInput();
    }
    answer = box_->Answer();
    if (!answer && player_ && player_->Finished() && box_input_.empty()) {
      answer = DefaultAnswer(kind);
    }
  }
  box_.reset();
  box_input_.clear();
  if (was_hidden) SDL_HideWindow(window_);
  if (player_) {
    if (was_waiting) {
      player_->EnteringInputWait(Elapsed(), *this);
    } else {
      player_->LeavingInputWait();
    }
  }
  Render();
  return *answer;
}

void SdlPlatform::UpdateBoxDisplay() {
  int window_w = 1, window_h = 1, drawable_w = 0, drawable_h = 0;
  SDL_GetWindowSize(window_, &window_w, &window_h);
  if (SDL_GetRendererOutputSize(renderer_, &drawable_w, &drawable_h) != 0) return;
  box_->SetDisplay(static_cast<float>(drawable_h) / static_cast<float>(std::max(window_h, 1)),
                   drawable_w, drawable_h);
}

void SdlPlatform::BoxTakesEvent(const SDL_Event& event) {
  float x = 0, y = 0;
  switch (event.type) {
    case SDL_KEYDOWN:
      box_->KeyPressed(event.key.keysym.sym);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
      box_->KeyPressed(BoxKeyOfControllerButton(event.cbutton.button));
      return;
    case SDL_KEYUP:
      // The release still reaches the engine, so that no key stays held.
      TranslateKey(event.key);
      return;
    case SDL_MOUSEMOTION:
      WindowToDrawable(event.motion.x, event.motion.y, x, y);
      box_->PointerMoved(x, y);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      WindowToDrawable(event.button.x, event.button.y, x, y);
      box_->ButtonChanged(x, y, event.type == SDL_MOUSEBUTTONDOWN);
      return;
    case SDL_WINDOWEVENT:
      // Closing the window answers the box as Escape does.
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        box_->KeyPressed(SDLK_ESCAPE);
        return;
      }
      TranslateWindowEvent(event.window);
      return;
    default:
      return;
  }
}

void SdlPlatform::TakeScriptedBoxInput() {
  for (const Message& m : box_input_) {
    if (box_->Answer()) break;
    if (m.kind == MessageKind::KeyDown) {
      box_->KeyPressed(NavigationKeyFor(m.key));
    } else if (m.kind == MessageKind::PointerMove || m.kind == MessageKind::ButtonDown ||
               m.kind == MessageKind::ButtonUp) {
      // Scripted positions are screen pixels: aim at the middle of the pixel.
      float x = static_cast<float>(dest_.x) +
                (2.0f * static_cast<float>(m.x) + 1.0f) * static_cast<float>(dest_.w) /
                    (2.0f * static_cast<float>(window_picture_.width));
      float y = static_cast<float>(dest_.y) +
                (2.0f * static_cast<float>(m.y) + 1.0f) * static_cast<float>(dest_.h) /
                    (2.0f * static_cast<float>(window_picture_.height));
      if (m.kind == MessageKind::PointerMove) {
        box_->PointerMoved(x, y);
      } else if (m.button == MouseButton::Left) {
        box_->ButtonChanged(x, y, m.kind == MessageKind::ButtonDown);
      }
    }
  }
  box_input_.clear();
}

MessageBoxAnswer SdlPlatform::ShowSystemMessageBox(const std::string& title,
                                                   const std::string& text, MessageBoxKind kind,
                                                   MessageBoxIcon icon) {
  SDL_Window* parent = shown_ ? window_ : nullptr;
  if (kind == MessageBoxKind::Ok) {
    if (SDL_ShowSimpleMessageBox(BoxFlags(icon), title.c_str(), text.c_str(), parent) != 0 &&
        icon != MessageBoxIcon::Error && !player_) {
      std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    }
    return MessageBoxAnswer::Ok;
  }
  bool yes_no = kind == MessageBoxKind::YesNo;
  MessageBoxAnswer first = yes_no ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok;
  MessageBoxAnswer second = yes_no ? MessageBoxAnswer::No : MessageBoxAnswer::Cancel;
  std::string yes = UiText(yes_no ? "はい" : "OK"), no = UiText(yes_no ? "いいえ" : "キャンセル");
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, yes.c_str()},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, no.c_str()},
  };
  SDL_MessageBoxData box{BoxFlags(icon), parent, title.c_str(), text.c_str(), 2, buttons, nullptr};
  int pressed = -1;
  // No box could be shown: answer as a headless run would.
  if (SDL_ShowMessageBox(&box, &pressed) != 0) return first;
  return pressed == 0 ? first : second;
}

void SdlPlatform::SetClipboardUtf8(const std::string& text) {
  if (player_) return Platform::SetClipboardUtf8(text);
  SDL_SetClipboardText(text.c_str());
}

}  // namespace tarv::shell
