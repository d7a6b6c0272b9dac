/*
 * Lays out a modal question as a window in its own ImGui context and turns input into one answer.
 * Pointer input runs a whole ImGui frame at once, and a click completed in that frame sets the
 * answer. Keys bypass ImGui: they move the focus or set the answer directly, and the next frame
 * shows the result. Drawing runs a frame too, then passes its draw data to the renderer. Display
 * size and scale must be set before any of this, because layout and font depend on them.
 */
#include "shell/sdl/message_box_view.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "shell/platform/ui_language.h"
#include "shell/sdl/imgui_render.h"
#include "shell/sdl/imgui_support.h"

namespace tarv::shell {
namespace {

// The menu bar's size: the same glyphs as the bar.
constexpr float kFontPoints = 14.0f;

// Sizes are written in window points and turned into pixels by the last call: a padding of 16 at
// scale 1.5 becomes 24. Starting from a fresh style matters, since sizes not set here would
// otherwise be scaled again at each font rebuild.
void ApplyLook(ImGuiStyle& style, float scale) {
  style = ImGuiStyle();
  ImGui::StyleColorsLight(&style);
  style.WindowRounding = 4;
  style.FrameRounding = 3;
  style.WindowPadding = ImVec2(16, 12);
  style.ItemSpacing = ImVec2(10, 12);
  style.FramePadding = ImVec2(14, 5);
  style.WindowBorderSize = 1;
  style.Colors[ImGuiCol_WindowBg] = ImVec4(0.98f, 0.98f, 0.98f, 1.0f);
  style.Colors[ImGuiCol_TitleBg] = ImVec4(0.86f, 0.86f, 0.88f, 1.0f);
  style.Colors[ImGuiCol_TitleBgActive] = ImVec4(0.86f, 0.86f, 0.88f, 1.0f);
  style.Colors[ImGuiCol_Button] = ImVec4(0.90f, 0.90f, 0.92f, 1.0f);
  style.Colors[ImGuiCol_ButtonHovered] = ImVec4(0.76f, 0.85f, 0.97f, 1.0f);
  style.Colors[ImGuiCol_ButtonActive] = ImVec4(0.60f, 0.75f, 0.95f, 1.0f);
  style.ScaleAllSizes(scale);
}

// Zero means no icon; DrawIcon and the text's wrap width both test for it, so they must agree on
// this function.
ImU32 IconColour(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Error:
      return IM_COL32(200, 40, 40, 255);
    case MessageBoxIcon::Warning:
      return IM_COL32(220, 150, 20, 255);
    case MessageBoxIcon::Question:
    case MessageBoxIcon::Information:
      return IM_COL32(40, 100, 200, 255);
    default:
      return 0;
  }
}

const char* IconMark(MessageBoxIcon icon) {
  switch (icon) {
    case MessageBoxIcon::Error:
      return "x";
    case MessageBoxIcon::Warning:
      return "!";
    case MessageBoxIcon::Question:
      return "?";
    default:
      return "i";
  }
}

}  // namespace

// The order of the buttons carries meaning: the agreeing one comes first, where the focus starts,
// and the cancelling one last, where CancelAnswer looks. The font waits for the first frame, when
// the scale is known.
MessageBoxView::MessageBoxView(SDL_Renderer* renderer, std::string title, std::string text,
                               MessageBoxKind kind, MessageBoxIcon icon)
    : renderer_(renderer), title_(std::move(title)), text_(std::move(text)), icon_(icon) {
  switch (kind) {
    case MessageBoxKind::Ok:
      buttons_.push_back({"OK", MessageBoxAnswer::Ok});
      break;
    case MessageBoxKind::OkCancel:
      buttons_.push_back({"OK", MessageBoxAnswer::Ok});
      buttons_.push_back({UiText("キャンセル"), MessageBoxAnswer::Cancel});
      break;
    case MessageBoxKind::YesNo:
      buttons_.push_back({UiText("はい"), MessageBoxAnswer::Yes});
      buttons_.push_back({UiText("いいえ"), MessageBoxAnswer::No});
      break;
  }
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = CreateLayerContext(ImGuiConfigFlags_NoMouseCursorChange);
  ImGui::SetCurrentContext(previous);
}

// The renderer must outlive the view: SDL frees a renderer's textures with it, which would leave
// font_texture_ dangling here.
MessageBoxView::~MessageBoxView() {
  ImGui::DestroyContext(context_);
  if (font_texture_) SDL_DestroyTexture(font_texture_);
}

// With a lone OK button the last is also the first, so Escape answers Ok.
MessageBoxAnswer MessageBoxView::CancelAnswer() const {
  return buttons_.back().answer;
}

// A size or scale that is not positive is ignored and the earlier values stay. A scale going from
// 1 to 1.5 has the font rebuilt at 21 pixels instead of 14.
void MessageBoxView::SetDisplay(float pixels_per_point, int width, int height) {
  if (pixels_per_point <= 0 || width <= 0 || height <= 0) return;
  if (std::fabs(pixels_per_point - scale_) > 0.01f) font_dirty_ = true;
  scale_ = pixels_per_point;
  width_ = width;
  height_ = height;
}

void MessageBoxView::PointerMoved(float x, float y) {
  mouse_x_ = x;
  mouse_y_ = y;
  RunFrame();
}

// The frame runs now because ImGui samples the button once per frame: a press and release arriving
// between two draws would otherwise go unseen.
void MessageBoxView::ButtonChanged(float x, float y, bool down) {
  mouse_x_ = x;
  mouse_y_ = y;
  mouse_down_ = down;
  RunFrame();
}

void MessageBoxView::KeyPressed(SDL_Keycode key) {
  size_t count = buttons_.size();
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      answer_ = buttons_[focus_].answer;
      break;
    case SDLK_ESCAPE:
      answer_ = CancelAnswer();
      break;
    case SDLK_LEFT:
    case SDLK_UP:
      // Adding count first keeps the unsigned value from dropping below zero: from button 0 of 2,
      // (0 + 2 - 1) % 2 gives 1.
      focus_ = (focus_ + count - 1) % count;
      break;
    case SDLK_RIGHT:
    case SDLK_DOWN:
    case SDLK_TAB:
      focus_ = (focus_ + 1) % count;
      break;
    default:
      break;
  }
}

// Before the first frame the rectangles are empty, so this returns false and leaves x and y
// untouched.
bool MessageBoxView::ButtonCentre(size_t i, float& x, float& y) const {
  if (i >= buttons_.size() || buttons_[i].x1 <= buttons_[i].x0) return false;
  x = (buttons_[i].x0 + buttons_[i].x1) / 2;
  y = (buttons_[i].y0 + buttons_[i].y1) / 2;
  return true;
}

void MessageBoxView::DrawIcon() {
  ImU32 colour = IconColour(icon_);
  if (!colour) return;
  float size = ImGui::GetFontSize() * 2.0f;
  ImVec2 at = ImGui::GetCursorScreenPos();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  ImVec2 centre(at.x + size / 2, at.y + size / 2);
  draw->AddCircleFilled(centre, size / 2, colour, 32);
  const char* mark = IconMark(icon_);
  ImVec2 mark_size = ImGui::CalcTextSize(mark);
  draw->AddText(ImVec2(centre.x - mark_size.x / 2, centre.y - mark_size.y / 2),
                IM_COL32(255, 255, 255, 255), mark);
  // Draw list calls do not move the layout cursor, so an empty item reserves the icon's square and
  // the text follows beside it.
  ImGui::Dummy(ImVec2(size, size));
  ImGui::SameLine();
}

void MessageBoxView::RunFrame() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  float font_pixels = std::round(kFontPoints * scale_);
  // The font must be ready before NewFrame, which locks the atlas. The texts are fixed at
  // construction, so only a new scale calls for a rebuild.
  if (font_dirty_) {
    std::string glyphs = title_ + text_;
    for (const Button& b : buttons_) glyphs += b.label;
    font_texture_ = BuildImGuiFont(renderer_, font_texture_, font_pixels, glyphs, glyph_ranges_);
    ApplyLook(ImGui::GetStyle(), scale_);
    font_dirty_ = false;
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
  // A fixed step, because frames follow input rather than a clock and ImGui requires a positive
  // time between them.
  io.DeltaTime = 1.0f / 60.0f;
  io.MousePos = mouse_x_ < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(mouse_x_, mouse_y_);
  io.MouseDown[0] = mouse_down_;
  ImGui::NewFrame();

  // The picture behind the box is dimmed: the box is modal.
  ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize,
                                                IM_COL32(0, 0, 0, 90));
  const ImGuiStyle& style = ImGui::GetStyle();
  float max_width = std::max(io.DisplaySize.x * 0.85f, 100.0f);
  float max_text_height = std::max(io.DisplaySize.y * 0.6f, 40.0f);
  ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x / 2, io.DisplaySize.y / 2), ImGuiCond_Always,
                          ImVec2(0.5f, 0.5f));
  // The lower bound is capped by the upper one: a drawable 640 wide at scale 1 allows 240 to 544
  // pixels, one 200 wide exactly 170.
  ImGui::SetNextWindowSizeConstraints(ImVec2(std::min(240.0f * scale_, max_width), 0),
                                      ImVec2(max_width, io.DisplaySize.y * 0.95f));
  // ImGui takes the ID from "###" onwards, so the window keeps its identity whatever the title
  // says.
  std::string window_title = (title_.empty() ? std::string(" ") : title_) + "###message box";
  ImGui::Begin(window_title.c_str(), nullptr,
               ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings);
  DrawIcon();
  float icon_width = IconColour(icon_) ? ImGui::GetFontSize() * 2.0f + style.ItemSpacing.x : 0;
  float wrap = max_width - 2 * style.WindowPadding.x - icon_width;
  ImVec2 text_size = ImGui::CalcTextSize(text_.c_str(), nullptr, false, wrap);
  if (text_size.y > max_text_height) {
    // A long text (a script error's excerpt) scrolls inside the box.
    ImGui::BeginChild("text", ImVec2(wrap + style.ScrollbarSize, max_text_height));
    ImGui::PushTextWrapPos(wrap);
    ImGui::TextUnformatted(text_.c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndChild();
  } else {
    ImGui::BeginGroup();
    // The wrap position counts from the window's left edge, so the cursor's offset past the icon
    // is added; the child window above starts at its own edge.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrap);
    ImGui::TextUnformatted(text_.c_str());
    ImGui::PopTextWrapPos();
    ImGui::EndGroup();
  }
  // The buttons, right-aligned, the focused one outlined.
  float button_width = 0;
  // All buttons share the widest label's width: a 40 pixel label at scale 1 gives 40 + 28 + 16 =
  // 84.
  for (const Button& b : buttons_) {
    button_width = std::max(button_width, ImGui::CalcTextSize(b.label.c_str()).x +
                                              2 * style.FramePadding.x + 16 * scale_);
  }
  float row = button_width * static_cast<float>(buttons_.size()) +
              style.ItemSpacing.x * static_cast<float>(buttons_.size() - 1);
  float content_right = ImGui::GetWindowContentRegionMax().x;
  // A row wider than the content starts at the cursor instead of running out on the left.
  ImGui::SetCursorPosX(std::max(ImGui::GetCursorPosX(), content_right - row));
  for (size_t i = 0; i < buttons_.size(); ++i) {
    Button& b = buttons_[i];
    if (i > 0) ImGui::SameLine();
    bool focused = i == focus_;
    if (focused) {
      ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.78f, 0.86f, 0.98f, 1.0f));
      ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.15f, 0.40f, 0.85f, 1.0f));
      ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 2.0f * scale_);
    }
    // The index keeps the IDs distinct even if two labels were equal.
    ImGui::PushID(static_cast<int>(i));
    if (ImGui::Button(b.label.c_str(), ImVec2(button_width, 0))) answer_ = b.answer;
    ImGui::PopID();
    if (focused) {
      ImGui::PopStyleVar();
      ImGui::PopStyleColor(2);
    }
    // These calls refer to the last item submitted, so they must stay ahead of the next button.
    ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    b.x0 = min.x;
    b.y0 = min.y;
    b.x1 = max.x;
    b.y1 = max.y;
  }
  ImGui::End();
  ImGui::Render();
  ++frames_;
  ImGui::SetCurrentContext(previous);
}

// The frame count includes those run by pointer input: a fresh box runs three frames here, one
// that already had two pointer events runs one.
void MessageBoxView::Draw() {
  do {
    RunFrame();
  } while (frames_ < 3);
  ImGuiContext* previous = ImGui::GetCurrentContext();
  // RunFrame put the earlier context back, and the draw data belongs to this one.
  ImGui::SetCurrentContext(context_);
  RenderImGuiDrawData(renderer_, ImGui::GetDrawData());
  ImGui::SetCurrentContext(previous);
}

}  // namespace tarv::shell
