/*
 * Draws a short text as a dark, translucent label in the top right corner of an area. It uses an
 * ImGui context of its own just for fonts and draw lists, with no window or input. The font is
 * built lazily, when the text or the scale has changed.
 */
#include "shell/sdl/mode_indicator_view.h"

#include <imgui.h>

#include <cmath>

#include "shell/sdl/imgui_render.h"
#include "shell/sdl/imgui_support.h"

namespace tarv::shell {

ModeIndicatorView::ModeIndicatorView(SDL_Renderer* renderer) : renderer_(renderer) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = CreateLayerContext(0);
  ImGui::SetCurrentContext(previous);
}

ModeIndicatorView::~ModeIndicatorView() {
  ImGui::DestroyContext(context_);
  if (font_texture_) SDL_DestroyTexture(font_texture_);
}

void ModeIndicatorView::SetText(std::string text) {
  // The font is built from this text's glyphs, so a new text resets the scale to zero, which makes
  // the next Draw rebuild it.
  if (text != text_) font_scale_ = 0;
  text_ = std::move(text);
}

void ModeIndicatorView::Draw(const SDL_Rect& area, float pixels_per_point, int width, int height) {
  if (text_.empty() || width <= 0 || height <= 0) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (std::fabs(font_scale_ - pixels_per_point) > 0.01f) {
    font_texture_ = BuildImGuiFont(renderer_, font_texture_, std::round(13.0f * pixels_per_point),
                                   text_, glyph_ranges_);
    font_scale_ = pixels_per_point;
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  ImVec2 size = ImGui::CalcTextSize(text_.c_str());
  float pad = 5.0f * pixels_per_point;
  // This is the label's top right corner. For an area 640 wide at the origin, scale 1 and a 60 by
  // 13 text, the label spans (565, 5) to (635, 23).
  ImVec2 max(static_cast<float>(area.x + area.w) - pad, static_cast<float>(area.y) + pad);
  ImVec2 box_min(max.x - size.x - 2 * pad, max.y);
  ImVec2 box_max(max.x, max.y + size.y + pad);
  ImDrawList* draw = ImGui::GetForegroundDrawList();
  draw->AddRectFilled(box_min, box_max, IM_COL32(0, 0, 0, 160), 3.0f * pixels_per_point);
  draw->AddText(ImVec2(box_min.x + pad, box_min.y + pad / 2), IM_COL32(255, 255, 255, 255),
                text_.c_str());
  ImGui::Render();
  RenderImGuiDrawData(renderer_, ImGui::GetDrawData());
  ImGui::SetCurrentContext(previous);
}

}  // namespace tarv::shell
