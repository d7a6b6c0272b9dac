// The engine's dialogs drawn inside the window with Dear ImGui: a modal
// dialog (centred, over a dimmed picture), a field inside the game screen,
// and the modeless debug window. The view draws what the dialog model holds
// and reports the player's pointer acts as Dialog messages; typing reaches
// the model as the window's Char and key messages. Coordinates are drawable
// pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/dialog/dialog_model.h"
#include "shell/platform/message_queue.h"

struct ImGuiContext;

namespace tarv::shell {

class DialogView {
 public:
  explicit DialogView(SDL_Renderer* renderer);
  ~DialogView();
  DialogView(const DialogView&) = delete;
  DialogView& operator=(const DialogView&) = delete;

  // The dialog (or the field inside the screen) to draw, or null; the
  // pointer stays valid until the next call.
  void SetDialog(const Dialog* dialog);
  // The debug window to draw, or null.
  void SetDebugWindow(const Dialog* window);
  // Drawable pixels per point, the drawable's size, where the picture lies
  // in it and the picture's size in screen pixels.
  void SetDisplay(float pixels_per_point, int width, int height, const SDL_Rect& picture,
                  int screen_width, int screen_height);
  // The input method's composition (UTF-8) and its cursor, drawn in the
  // focused field; empty when none.
  void SetComposition(const std::string& utf8, int cursor);

  bool Shown() const { return dialog_ != nullptr || debug_ != nullptr; }
  // A modal dialog is open: every pointer event is the dialog's.
  bool ModalShown() const { return dialog_ && !dialog_->embedded; }
  // Pointer input; true when the event was the view's.
  bool PointerMoved(float x, float y);
  bool ButtonChanged(float x, float y, int button, bool down);
  bool WheelMoved(float notches);
  // The player's acts since the last call, as Dialog messages.
  std::vector<Message> TakeActs();
  // The focused field's rectangle; false when no field has the focus.
  bool FocusedFieldRect(SDL_Rect& out) const;

  // Runs a frame after the model changed.
  void Refresh();
  void Draw();

 private:
  void RunFrame();
  void BuildFont();
  void DrawModal(const Dialog& dialog);
  void DrawEmbeddedField(const Dialog& dialog);
  void DrawDebugWindow(const Dialog& window);
  void DrawControls(const Dialog& dialog);
  void DrawField(const DialogControl& field, bool focused, float width, float height);
  void Act(int32_t id, bool has_value, int32_t value);
  bool OverDebugWindow(float x, float y) const;

  SDL_Renderer* renderer_;
  ImGuiContext* context_ = nullptr;
  SDL_Texture* font_texture_ = nullptr;
  float font_pixels_ = 0;
  bool font_dirty_ = true;
  std::vector<uint16_t> glyph_ranges_;
  const Dialog* dialog_ = nullptr;
  const Dialog* debug_ = nullptr;
  float scale_ = 1.0f;
  int width_ = 640, height_ = 480;
  SDL_Rect picture_{0, 0, 640, 480};
  int screen_width_ = 640, screen_height_ = 480;
  std::string composition_;
  int composition_cursor_ = 0;
  float mouse_x_ = -1, mouse_y_ = -1;
  bool mouse_down_[2] = {false, false};
  float wheel_ = 0;
  bool pressed_in_debug_ = false;
  SDL_Rect debug_rect_{0, 0, 0, 0};
  SDL_Rect field_rect_{0, 0, 0, 0};
  bool field_focused_ = false;
  uint64_t last_frame_ticks_ = 0;
  std::vector<Message> acts_;
};

}  // namespace tarv::shell
