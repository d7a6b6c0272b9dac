// The SDL backend's class, shared by its files: window and presentation
// (window.cpp), the in-window menu bar (menu_input.cpp, menu_bar_view.cpp),
// input (events.cpp), clock (clock.cpp), message boxes (message_box.cpp),
// fonts (fonts.cpp) and the rest (sdl_platform.cpp).
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "shell/headless/events.h"
#include "shell/platform/controller_mapping.h"
#include "shell/platform/platform.h"
#include "shell/platform/window_geometry.h"
#include "shell/sdl/dialog_view.h"
#include "shell/sdl/menu_bar_view.h"
#include "shell/sdl/message_box_view.h"
#include "shell/sdl/mode_indicator_view.h"

namespace tarv::shell {

class SdlPlatform final : public Platform, private EventSink {
 public:
  SdlPlatform(bool fullscreen, std::string screenshot_dir, std::optional<EventPlayer> player);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Creates the hidden window, its renderer and texture; false with the
  // reason in `error`.
  [[nodiscard]] bool Open(std::string& error);

  // window.cpp
  void SetScreenSize(int32_t width, int32_t height) override;
  void ShowWindow() override;
  void SetCaption(std::string_view sjis) override;
  bool SetFullscreen(bool on) override;
  void Minimize() override;
  void SetScalingFilter(ScalingFilter filter) override;
  void ShowModeIndicator(ModeIndicator mode) override;
  void ShowMenuBar(const MenuBar* bar) override;
  void ActivateMenuBar() override;
  bool HasWindow() const override { return true; }
  void Present() override;
  void Present(const Rect& area) override;
  void PointerPosition(int32_t& x, int32_t& y) const override;
  void MovePointer(int32_t x, int32_t y) override;
  void ShowCursor(bool shown) override;
  // pointer.cpp
  void SetPointerPicture(const PointerPicture* picture) override;

  // fonts.cpp
  std::vector<std::string> FixedPitchJapaneseFaces() const override;

  // events.cpp
  void PumpInput() override;
  void EnteringInputWait(InputWait kind) override;
  void LeavingInputWait() override;

  // audio.cpp
  bool OpenAudio(AudioRenderer* renderer, std::string& error) override;
  void CloseAudio() override;
  // dialog_input.cpp
  void ShowDialog(const Dialog* dialog) override;
  void ShowDebugWindow(const Dialog* window) override;

  // clock.cpp
  uint32_t Now() override { return static_cast<uint32_t>(Elapsed()); }
  void Sleep(uint32_t milliseconds) override;

 protected:
  // message_box.cpp
  MessageBoxAnswer ShowMessageBoxUtf8(const std::string& title, const std::string& text,
                                      MessageBoxKind kind, MessageBoxIcon icon) override;
  void SetClipboardUtf8(const std::string& text) override;
  // The in-window box, modal until answered (real or scripted input).
  MessageBoxAnswer RunMessageBox(const std::string& title, const std::string& text,
                                 MessageBoxKind kind, MessageBoxIcon icon);
  // SDL's own box, for a window that cannot draw one.
  MessageBoxAnswer ShowSystemMessageBox(const std::string& title, const std::string& text,
                                        MessageBoxKind kind, MessageBoxIcon icon);
  void UpdateBoxDisplay();
  void BoxTakesEvent(const SDL_Event& event);
  void TakeScriptedBoxInput();

 private:
  // EventSink (sdl_platform.cpp): scripted events go where real input goes.
  void QueueInput(const Message& message) override;
  void TakeScreenshot(const std::string& name) override;
  void TakeWindowShot(const std::string& name) override;
  void QueueQuit() override;
  void QueueAnswer(bool yes) override { QueueScriptedAnswer(yes); }
  bool InputPending() const override {
    return box_ ? !box_input_.empty() : !OnlyTimerTicksQueued(queue_);
  }

  // Milliseconds since the backend started.
  uint64_t Elapsed() const { return SDL_GetTicks64() - origin_; }
  void EndRunIfInputUsedUp();

  void TranslateEvent(const SDL_Event& event);
  // controller.cpp: opens the game controllers; true when the event was a
  // controller's (its mouse and key messages are posted).
  void OpenControllers();
  bool TranslateControllerEvent(const SDL_Event& event);
  void TranslateWindowEvent(const SDL_WindowEvent& event);
  void TranslateKey(const SDL_KeyboardEvent& event);
  void Post(const Message& message) { queue_.Post(message); }

  [[nodiscard]] bool CreateTexture(std::string& error);
  void ApplyScaleMode();
  void Upload(const Rect& area);
  // Draws the picture and the menu bar into the back buffer; Render shows it.
  void Compose();
  void Render();
  // Re-reads the drawable size and places the picture in it, aspect kept
  // (below the menu bar in window mode).
  void UpdateLayout();
  // The window's size in window mode: the picture (at the start scale) and
  // the menu bar's rows at that width, centred.
  void RestoreWindowSize();
  // Tells the menu bar the drawable's size (the bar takes its rows inside
  // the window; the window's size never follows them).
  void FitWindowToMenuBar();
  float PixelsPerPoint() const;
  // window_placement.cpp
  bool WindowManagerRunning() const;
  int ChooseStartScale() const;
  void PlaceWindowAtFirstShow();
  // Records the window's size and position while it is a plain window.
  void NoteWindowGeometry();
  void RestoreWindowedGeometry();
  // The display switch itself: SDL's desktop full screen, or a borderless
  // window over the display when no window manager would resize it.
  bool ApplyFullscreen(bool on);
  int MenuBarPoints() const { return menu_view_ ? menu_view_->BarPoints() : 0; }
  // A position in window coordinates as screen pixels of the picture.
  void WindowToScreen(int32_t wx, int32_t wy, int32_t& x, int32_t& y) const;
  // A position in window coordinates as drawable pixels.
  void WindowToDrawable(int32_t wx, int32_t wy, float& x, float& y) const;
  // menu_input.cpp: pointer events over the menu bar or an open popup, and
  // typing while a popup is open, go to the menu; true when the event was
  // the menu's.
  bool MenuTakesEvent(const SDL_Event& event);
  void PostChosenMenuCommands();
  // Dialogs drawn inside the window, after the menu bar.
  void DrawInWindowOverlays();
  // dialog_input.cpp: pointer events for the dialogs (all of them while a
  // modal dialog is open, those over the debug window otherwise); true when
  // the event was the dialogs'.
  bool DialogTakesEvent(const SDL_Event& event);
  // Typing and the input method's composition go to the engine only while a
  // dialog's field has the focus.
  void UpdateTextInput();
  void PostDialogActs();
  void TranslateTextInput(const char* utf8);
  // A key down outside text input: the character it types, if any.
  int TypedCharacter(const SDL_KeyboardEvent& event) const;

  // video.cpp: the movie frame over the picture.
  void VideoChanged() override;
  void DrawVideo();

  std::string screenshot_dir_;
  std::optional<EventPlayer> player_;  // none: no event file
  uint64_t origin_ = 0;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* video_texture_ = nullptr;  // the movie frame, at its own size
  SDL_Rect dest_{0, 0, 640, 480};         // where the picture lies in the drawable
  std::unique_ptr<MenuBarView> menu_view_;
  std::unique_ptr<DialogView> dialog_view_;
  const Dialog* debug_window_ = nullptr;
  bool debug_window_dirty_ = false;
  uint64_t debug_window_drawn_ = 0;  // when the debug window was last redrawn
  std::unique_ptr<ModeIndicatorView> indicator_view_;
  std::unique_ptr<MessageBoxView> box_;     // the open message box, if any
  std::vector<Message> box_input_;          // scripted input played while it is open
  bool menu_pressed_[2] = {false, false};   // a press the menu took, until its release
  bool menu_hovered_ = false;               // the last pointer move was the menu's
  int start_scale_ = 1;                     // whole multiple of the picture for a new window
  bool placed_ = false;                     // the first showing placed the window
  bool bare_fullscreen_ = false;            // full screen by hand (no window manager)
  std::optional<WindowGeometry> windowed_;  // where the plain window is (remembered at exit)
  int geometry_cleanup_id_ = 0;
  ControllerMapping controller_;
  // The pointer picture set by the engine (mousecursor), freed with the backend.
  std::unique_ptr<SDL_Cursor, void (*)(SDL_Cursor*)> custom_cursor_{nullptr, SDL_FreeCursor};
  int32_t pointer_x_ = 0, pointer_y_ = 0;
  bool shown_ = false;
  int cleanup_id_ = 0;
  SDL_AudioDeviceID audio_device_ = 0;  // audio.cpp
};

// The SDL key of a scripted key message that boxes and menus navigate
// with (Return, Escape, Space, Tab, the arrows); SDLK_UNKNOWN for others.
SDL_Keycode NavigationKeyFor(int virtual_key);
// The key a controller button stands for in a message box.
SDL_Keycode BoxKeyOfControllerButton(uint8_t sdl_button);

}  // namespace tarv::shell
