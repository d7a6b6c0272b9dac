// A message box drawn inside the window with Dear ImGui, in the same face
// as the menu bar: a title, the text (wrapped, scrolled when long), an icon
// and one or two buttons over the dimmed picture. It is modal: the backend
// feeds it every key and pointer event until it has an answer. Keyboard:
// Enter or Space answers with the focused button, Escape with the
// cancelling one, the arrows and Tab move the focus. Coordinates are
// drawable pixels.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/platform/platform.h"

struct ImGuiContext;

namespace tarv::shell {

class MessageBoxView {
 public:
  // Texts in UTF-8, already in the language of the interface.
  MessageBoxView(SDL_Renderer* renderer, std::string title, std::string text, MessageBoxKind kind,
                 MessageBoxIcon icon);
  ~MessageBoxView();
  MessageBoxView(const MessageBoxView&) = delete;
  MessageBoxView& operator=(const MessageBoxView&) = delete;

  // Drawable pixels per window point, and the drawable's size.
  void SetDisplay(float pixels_per_point, int width, int height);
  void PointerMoved(float x, float y);
  void ButtonChanged(float x, float y, bool down);  // the left button
  void KeyPressed(SDL_Keycode key);
  // The answer once a button was chosen.
  std::optional<MessageBoxAnswer> Answer() const { return answer_; }
  // The answer Escape gives (the box's close answer).
  MessageBoxAnswer CancelAnswer() const;
  // Draws the box as the last input left it.
  void Draw();
  // The middle of button i as the last frame laid it out (drawable pixels).
  bool ButtonCentre(size_t i, float& x, float& y) const;

 private:
  struct Button {
    std::string label;
    MessageBoxAnswer answer;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the last frame's rectangle
  };
  void RunFrame();
  void DrawIcon();

  SDL_Renderer* renderer_;
  ImGuiContext* context_ = nullptr;
  SDL_Texture* font_texture_ = nullptr;
  std::vector<uint16_t> glyph_ranges_;
  std::string title_, text_;
  MessageBoxIcon icon_;
  std::vector<Button> buttons_;
  size_t focus_ = 0;
  std::optional<MessageBoxAnswer> answer_;
  bool font_dirty_ = true;
  float scale_ = 1.0f;
  int width_ = 640, height_ = 480;
  float mouse_x_ = -1, mouse_y_ = -1;
  bool mouse_down_ = false;
  int frames_ = 0;  // frames run; an auto-sized window settles in its second
};

}  // namespace tarv::shell
