// The sign of skip or auto mode: a small label at the top right of the
// picture, drawn over it with Dear ImGui in the menu's face.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

struct ImGuiContext;

namespace tarv::shell {

class ModeIndicatorView {
 public:
  explicit ModeIndicatorView(SDL_Renderer* renderer);
  ~ModeIndicatorView();
  ModeIndicatorView(const ModeIndicatorView&) = delete;
  ModeIndicatorView& operator=(const ModeIndicatorView&) = delete;

  // The label (UTF-8); empty hides it.
  void SetText(std::string text);
  bool Shown() const { return !text_.empty(); }
  // Draws the label at the top right of `area` (drawable pixels).
  void Draw(const SDL_Rect& area, float pixels_per_point, int width, int height);

 private:
  SDL_Renderer* renderer_;
  ImGuiContext* context_ = nullptr;
  SDL_Texture* font_texture_ = nullptr;
  std::vector<uint16_t> glyph_ranges_;
  std::string text_;
  float font_scale_ = 0;  // the scale the font was built for
};

}  // namespace tarv::shell
