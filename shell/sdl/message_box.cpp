// Message boxes and the clipboard.
#include <cstdio>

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

}  // namespace

MessageBoxAnswer SdlPlatform::ShowMessageBoxUtf8(const std::string& title, const std::string& text,
                                                 MessageBoxKind kind, MessageBoxIcon icon) {
  // A scripted run has nobody to answer a box: it prints and answers yes or
  // OK like the headless backend (this also confirms a `quit` event).
  if (player_) return Platform::ShowMessageBoxUtf8(title, text, kind, icon);
  if (icon == MessageBoxIcon::Error) {
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
  }
  SDL_Window* parent = shown_ ? window_ : nullptr;
  if (kind == MessageBoxKind::Ok) {
    if (SDL_ShowSimpleMessageBox(BoxFlags(icon), title.c_str(), text.c_str(), parent) != 0) {
      if (icon != MessageBoxIcon::Error)
        std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    }
    return MessageBoxAnswer::Ok;
  }
  bool yes_no = kind == MessageBoxKind::YesNo;
  MessageBoxAnswer first = yes_no ? MessageBoxAnswer::Yes : MessageBoxAnswer::Ok;
  MessageBoxAnswer second = yes_no ? MessageBoxAnswer::No : MessageBoxAnswer::Cancel;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, yes_no ? "はい" : "OK"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, yes_no ? "いいえ" : "キャンセル"},
  };
  SDL_MessageBoxData box{BoxFlags(icon), parent, title.c_str(), text.c_str(), 2, buttons, nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    // No box could be shown: answer as a headless run would.
    return Platform::ShowMessageBoxUtf8(title, text, kind, icon);
  }
  return pressed == 0 ? first : second;
}

void SdlPlatform::SetClipboardUtf8(const std::string& text) {
  if (player_) return Platform::SetClipboardUtf8(text);
  SDL_SetClipboardText(text.c_str());
}

}  // namespace tarv::shell
