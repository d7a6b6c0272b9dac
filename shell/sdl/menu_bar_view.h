// The window menu drawn inside the window: a menu bar with drop-down popups
// (Dear ImGui), fed with the window's pointer input and drawn with the SDL
// renderer. Coordinates are drawable pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "shell/platform/menu_bar.h"

struct ImGuiContext;

namespace tarv::shell {

class MenuBarView {
 public:
  // The height of one row of the bar in window points; entries that do not
  // fit the window's width wrap to further rows.
  static constexpr int kBarPoints = 20;

  explicit MenuBarView(SDL_Renderer* renderer);
  ~MenuBarView();
  MenuBarView(const MenuBarView&) = delete;
  MenuBarView& operator=(const MenuBarView&) = delete;

  // The menu to show (texts in Shift-JIS), or null for no bar.
  void SetMenu(const MenuBar* bar);
  bool Shown() const { return shown_; }
  // Drawable pixels per window point, and the drawable's size.
  void SetDisplay(float pixels_per_point, int width, int height);
  // The bar's height in drawable pixels and in window points (0 when hidden).
  int BarHeight() const;
  int BarPoints() const { return shown_ ? rows_ * kBarPoints : 0; }
  // The bar's height in window points for a drawable that many pixels wide.
  int BarPointsForWidth(int width);
  // A popup is open: every pointer event belongs to the menu.
  bool PopupOpen() const { return shown_ && popup_open_; }

  // Pointer input for the menu (drawable pixels).
  void PointerMoved(float x, float y);
  void ButtonChanged(float x, float y, int button, bool down);
  void ClosePopups();
  // Keyboard: opens the first menu; then the arrows move through the menus
  // and their items, Enter or Space chooses, Escape closes.
  void Activate();
  void KeyPressed(SDL_Keycode key);
  // The commands of the items chosen since the last call.
  std::vector<int32_t> TakeChosen();
  // True once after the menu's look changed.
  bool TakeRedraw();

  // Draws the bar (and an open popup) as the last input left it.
  void Draw();

 private:
  struct Entry {
    std::string label;     // UTF-8, mnemonic "&" removed
    std::string shortcut;  // UTF-8, the text after a tab
    int32_t command = 0;
    bool checked = false;
    bool popup = false;
    std::vector<Entry> entries;
  };
  static void Convert(const std::vector<MenuEntry>& from, std::vector<Entry>& to);
  static void CollectText(const std::vector<Entry>& entries, std::string& out);

  int RowHeight() const;
  void RunFrame();
  // The index of the first entry of each row of the bar.
  std::vector<size_t> RowStarts(int width) const;
  void DrawBar();
  void DrawEntries(const std::vector<Entry>& entries, size_t first, size_t end);
  void BuildFont();
  void RenderDrawData();

  SDL_Renderer* renderer_;
  ImGuiContext* context_ = nullptr;
  SDL_Texture* font_texture_ = nullptr;
  std::vector<Entry> entries_;
  std::string glyph_text_;  // every text the font must cover
  std::vector<int32_t> chosen_;
  bool shown_ = false;
  int rows_ = 1;
  bool popup_open_ = false;
  bool font_dirty_ = true;
  bool redraw_ = false;
  bool close_popups_ = false;
  bool open_first_ = false;  // Activate: open the first menu in the next frame
  int settling_frames_ = 0;  // frames run at once after the popups changed
  int nav_key_ = -1;         // the navigation key held in this frame (index in KeysDown)
  float scale_ = 1.0f;
  int width_ = 640, height_ = 480;
  float mouse_x_ = -1, mouse_y_ = -1;
  bool mouse_down_[2] = {false, false};
  uint64_t last_frame_ticks_ = 0;
  std::vector<uint16_t> glyph_ranges_;
};

// The file (and face index) of an installed face that covers Japanese, for
// the menu's texts; false when there is none.
bool FindJapaneseMenuFont(std::string& file, int& index);

}  // namespace tarv::shell
