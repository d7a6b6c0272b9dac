#include "shell/sdl/menu_bar_view.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "shell/platform/encoding.h"
#include "shell/platform/ui_language.h"
#include "shell/sdl/imgui_render.h"
#include "shell/sdl/imgui_support.h"

namespace tarv::shell {
namespace {

constexpr float kFontPoints = 14.0f;

// The keys the menu's keyboard navigation reads, by their index in ImGui's
// KeysDown (its key map points there).
enum NavKey : int { kNavUp = 1, kNavDown, kNavLeft, kNavRight, kNavActivate, kNavCancel };

// "&" marks a mnemonic letter in menu texts; "&&" is a plain "&".
std::string WithoutMnemonics(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out.push_back('&');
        ++i;
      }
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

void ApplyLook(ImGuiStyle& style, float scale) {
  style = ImGuiStyle();
  ImGui::StyleColorsLight(&style);
  style.DisplaySafeAreaPadding = ImVec2(0, 0);
  style.WindowRounding = 0;
  style.PopupRounding = 0;
  style.FrameRounding = 0;
  style.PopupBorderSize = 1;
  style.WindowPadding = ImVec2(4, 4);
  style.ItemSpacing = ImVec2(10, 4);
  style.Colors[ImGuiCol_MenuBarBg] = ImVec4(0.94f, 0.94f, 0.94f, 1.0f);
  style.Colors[ImGuiCol_PopupBg] = ImVec4(0.98f, 0.98f, 0.98f, 1.0f);
  style.Colors[ImGuiCol_Header] = ImVec4(0.26f, 0.52f, 0.90f, 0.45f);
  style.Colors[ImGuiCol_HeaderHovered] = ImVec4(0.26f, 0.52f, 0.90f, 0.35f);
  style.ScaleAllSizes(scale);
}

}  // namespace

MenuBarView::MenuBarView(SDL_Renderer* renderer) : renderer_(renderer) {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ =
      CreateLayerContext(ImGuiConfigFlags_NoMouseCursorChange | ImGuiConfigFlags_NavEnableKeyboard);
  ImGuiIO& io = ImGui::GetIO();
  io.KeyMap[ImGuiKey_UpArrow] = kNavUp;
  io.KeyMap[ImGuiKey_DownArrow] = kNavDown;
  io.KeyMap[ImGuiKey_LeftArrow] = kNavLeft;
  io.KeyMap[ImGuiKey_RightArrow] = kNavRight;
  io.KeyMap[ImGuiKey_Space] = kNavActivate;
  io.KeyMap[ImGuiKey_Escape] = kNavCancel;
  ImGui::SetCurrentContext(previous);
}

MenuBarView::~MenuBarView() {
  ImGui::DestroyContext(context_);
  if (font_texture_) SDL_DestroyTexture(font_texture_);
}

void MenuBarView::Convert(const std::vector<MenuEntry>& from, std::vector<Entry>& to) {
  to.clear();
  for (const MenuEntry& e : from) {
    Entry out;
    std::string text = WithoutMnemonics(Cp932ToUtf8(e.text));
    size_t tab = text.find('\t');
    // The engine's own entries in the interface's language; the title's stay.
    out.label = UiText(text.substr(0, tab));
    if (tab != std::string::npos) out.shortcut = text.substr(tab + 1);
    out.command = e.command;
    out.checked = e.checked;
    out.popup = e.popup;
    Convert(e.entries, out.entries);
    to.push_back(std::move(out));
  }
}

void MenuBarView::CollectText(const std::vector<Entry>& entries, std::string& out) {
  for (const Entry& e : entries) {
    out += e.label;
    out += e.shortcut;
    CollectText(e.entries, out);
  }
}

void MenuBarView::SetMenu(const MenuBar* bar) {
  bool was_shown = shown_;
  shown_ = bar != nullptr;
  if (!shown_) {
    // A popup left open would be open again when the bar comes back.
    close_popups_ = true;
    popup_open_ = false;
    redraw_ = redraw_ || was_shown;
    return;
  }
  Convert(bar->entries, entries_);
  std::string text;
  CollectText(entries_, text);
  if (text != glyph_text_) {
    glyph_text_ = std::move(text);
    font_dirty_ = true;
  }
  RunFrame();
}

void MenuBarView::SetDisplay(float pixels_per_point, int width, int height) {
  if (pixels_per_point <= 0 || width <= 0 || height <= 0) return;
  if (std::fabs(pixels_per_point - scale_) > 0.01f) font_dirty_ = true;
  bool changed = font_dirty_ || width != width_ || height != height_;
  scale_ = pixels_per_point;
  width_ = width;
  height_ = height;
  if (changed && shown_) RunFrame();
}

int MenuBarView::RowHeight() const {
  return static_cast<int>(std::lround(kBarPoints * scale_));
}

int MenuBarView::BarHeight() const {
  return shown_ ? rows_ * RowHeight() : 0;
}

void MenuBarView::PointerMoved(float x, float y) {
  mouse_x_ = x;
  mouse_y_ = y;
  if (shown_) RunFrame();
}

void MenuBarView::ButtonChanged(float x, float y, int button, bool down) {
  mouse_x_ = x;
  mouse_y_ = y;
  if (button >= 0 && button < 2) mouse_down_[button] = down;
  if (shown_) RunFrame();
}

void MenuBarView::Activate() {
  if (!shown_ || entries_.empty()) return;
  open_first_ = true;
  RunFrame();
  // The popup takes the keyboard focus in the frame after it opened; its
  // first item is then highlighted for the keyboard, so Enter chooses it.
  RunFrame();
  context_->NavDisableHighlight = false;
  RunFrame();
}

void MenuBarView::KeyPressed(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP:
      nav_key_ = kNavUp;
      break;
    case SDLK_DOWN:
      nav_key_ = kNavDown;
      break;
    case SDLK_LEFT:
      nav_key_ = kNavLeft;
      break;
    case SDLK_RIGHT:
      nav_key_ = kNavRight;
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE:
      nav_key_ = kNavActivate;
      break;
    case SDLK_ESCAPE:
      ClosePopups();
      return;
    default:
      return;
  }
  if (!shown_) return;
  // A press is one frame with the key down and one with it up.
  RunFrame();
  nav_key_ = -1;
  RunFrame();
}

void MenuBarView::ClosePopups() {
  close_popups_ = true;
  if (shown_) RunFrame();
}

std::vector<int32_t> MenuBarView::TakeChosen() {
  std::vector<int32_t> chosen;
  chosen.swap(chosen_);
  return chosen;
}

bool MenuBarView::TakeRedraw() {
  bool redraw = redraw_;
  redraw_ = false;
  return redraw;
}

void MenuBarView::BuildFont() {
  float font_pixels = std::round(kFontPoints * scale_);
  font_texture_ = BuildImGuiFont(renderer_, font_texture_, font_pixels, glyph_text_, glyph_ranges_);
  ApplyLook(ImGui::GetStyle(), scale_);
  // The bar is exactly kBarPoints high: the font and the padding around it.
  ImGui::GetStyle().FramePadding.y = (static_cast<float>(RowHeight()) - font_pixels) / 2.0f;
  font_dirty_ = false;
}

void MenuBarView::RunFrame() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (font_dirty_) BuildFont();
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width_), static_cast<float>(height_));
  uint64_t now = SDL_GetTicks64();
  io.DeltaTime = last_frame_ticks_ && now > last_frame_ticks_
                     ? static_cast<float>(now - last_frame_ticks_) / 1000.0f
                     : 1.0f / 60.0f;
  last_frame_ticks_ = now;
  io.MousePos = mouse_x_ < 0 ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(mouse_x_, mouse_y_);
  io.MouseDown[0] = mouse_down_[0];
  io.MouseDown[1] = mouse_down_[1];
  for (int k = kNavUp; k <= kNavCancel; ++k) io.KeysDown[k] = k == nav_key_;
  ImGui::NewFrame();
  if (close_popups_) {
    if (context_->OpenPopupStack.Size > 0) ImGui::ClosePopupToLevel(0, false);
    close_popups_ = false;
  }
  size_t chosen_before = chosen_.size();
  auto popups = [this] {
    const ImVector<ImGuiPopupData>& stack = context_->OpenPopupStack;
    return std::make_pair(stack.Size, stack.Size > 0 ? stack.back().PopupId : 0u);
  };
  auto popups_before = popups();
  DrawBar();
  popup_open_ = ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId | ImGuiPopupFlags_AnyPopupLevel);
  ImGui::Render();
  redraw_ = true;
  ImGui::SetCurrentContext(previous);
  // A chosen item closes its popup only in the next frame: run it now, so
  // that no stale popup stays drawn while the command runs.
  if (chosen_.size() > chosen_before) {
    RunFrame();
  } else if (popups() != popups_before && ++settling_frames_ < 3) {
    // A popup opened (the pointer moved to another menu of the bar): it
    // shows from the frame after, which no further input may bring.
    RunFrame();
  }
  settling_frames_ = 0;
}

int MenuBarView::BarPointsForWidth(int width) {
  if (!shown_) return 0;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  if (font_dirty_) BuildFont();
  // The font is current only inside a frame.
  ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height_));
  ImGui::NewFrame();
  int rows = static_cast<int>(RowStarts(width).size());
  ImGui::EndFrame();
  ImGui::SetCurrentContext(previous);
  return rows * kBarPoints;
}

std::vector<size_t> MenuBarView::RowStarts(int width) const {
  // Entries that do not fit the width continue on another row.
  const ImGuiStyle& style = ImGui::GetStyle();
  float start = std::max(style.WindowPadding.x, style.ItemSpacing.x);
  float x = start;
  std::vector<size_t> starts{0};
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    float w = ImGui::CalcTextSize(e.label.c_str()).x + 2 * style.ItemSpacing.x;
    if (!e.popup && !e.shortcut.empty()) {
      w += ImGui::CalcTextSize(e.shortcut.c_str()).x + style.ItemSpacing.x;
    }
    if (e.checked && !e.popup) w += ImGui::GetFontSize();
    if (x + w > static_cast<float>(width) && i > starts.back()) {
      starts.push_back(i);
      x = start;
    }
    x += w;
  }
  return starts;
}

void MenuBarView::DrawBar() {
  std::vector<size_t> starts = RowStarts(width_);
  rows_ = static_cast<int>(starts.size());
  const ImGuiWindowFlags flags =
      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_MenuBar;
  for (size_t row = 0; row < starts.size(); ++row) {
    size_t end = row + 1 < starts.size() ? starts[row + 1] : entries_.size();
    char name[48];
    std::snprintf(name, sizeof name, "##MenuBarRow%zu", row);
    // Each row is a bar of its own, stacked below the previous one.
    bool open = ImGui::BeginViewportSideBar(name, ImGui::GetMainViewport(), ImGuiDir_Up,
                                            static_cast<float>(RowHeight()), flags);
    if (open && ImGui::BeginMenuBar()) {
      DrawEntries(entries_, starts[row], end);
      ImGui::EndMenuBar();
    }
    ImGui::End();
  }
}

void MenuBarView::DrawEntries(const std::vector<Entry>& entries, size_t first, size_t end) {
  for (size_t i = first; i < end; ++i) {
    const Entry& e = entries[i];
    // The index after "##" keeps equal labels apart without pushing an ID:
    // ImGui switches between the open menus of a bar (or of a popup) as the
    // pointer moves over them only while they share one ID scope.
    std::string id = e.label + "##" + std::to_string(i);
    if (e.popup) {
      if (open_first_ && &entries == &entries_ && i == 0) {
        ImGui::OpenPopupEx(ImGui::GetID(id.c_str()));
        open_first_ = false;
      }
      if (ImGui::BeginMenu(id.c_str())) {
        DrawEntries(e.entries, 0, e.entries.size());
        ImGui::EndMenu();
      }
    } else if (ImGui::MenuItem(id.c_str(), e.shortcut.empty() ? nullptr : e.shortcut.c_str(),
                               e.checked)) {
      chosen_.push_back(e.command);
    }
  }
}

void MenuBarView::Draw() {
  if (!shown_) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  RenderDrawData();
  ImGui::SetCurrentContext(previous);
}

void MenuBarView::RenderDrawData() {
  RenderImGuiDrawData(renderer_, ImGui::GetDrawData());
}

}  // namespace tarv::shell
