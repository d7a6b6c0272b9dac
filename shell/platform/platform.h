// The platform layer: everything the engine takes from the operating system
// (window, input, clock, message boxes, clipboard, pointer, audio device)
// behind one interface. Backends: SDL2 (shell/sdl) and headless (shell/headless).
//
// Texts crossing this interface are the engine's own Shift-JIS bytes; the
// platform converts them to UTF-8 where they leave the process.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/menu_bar.h"
#include "shell/platform/message_queue.h"
#include "shell/platform/pixel_buffer.h"

namespace tarv::shell {

enum class MessageBoxKind : uint8_t { Ok, OkCancel, YesNo };
enum class MessageBoxIcon : uint8_t { None, Error, Warning, Information, Question };
enum class MessageBoxAnswer : uint8_t { Ok, Cancel, Yes, No };
// How the picture is scaled to the window: smoothly, or sharp (nearest
// pixel, at whole multiples of the picture where they fit).
enum class ScalingFilter : uint8_t { Smooth, Sharp };

// What an engine wait is waiting for; the headless backend uses it to play
// its event file (`idle`) and to end a run whose input is used up.
enum class InputWait : uint8_t {
  ClickWait,   // a click wait (text "@", "\", `click`, ...)
  ButtonWait,  // `btnwait` and its relatives
  Selection,   // `select` and its relatives
  InputBox,    // text and number input boxes
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- window -------------------------------------------------------------
  // Sets the logical screen size; the window picture is resized and painted black.
  virtual void SetScreenSize(int32_t width, int32_t height);
  virtual void ShowWindow() {}
  virtual void SetCaption(std::string_view /*sjis*/) {}
  // Desktop full screen (the picture scaled and letterboxed) or back to the
  // centred window; false when the switch failed and nothing changed.
  virtual bool SetFullscreen(bool on) {
    fullscreen_ = on;
    return true;
  }
  virtual bool IsFullscreen() const { return fullscreen_; }
  virtual void Minimize() {}
  virtual void SetScalingFilter(ScalingFilter filter) { scaling_ = filter; }
  ScalingFilter Scaling() const { return scaling_; }
  // The window menu's bar, shown while `bar` is not null (the backend keeps
  // its own copy; call again after every change). In window mode the bar
  // sits above the picture and the window is taller by it; in full screen it
  // lies over the top of the picture. Choosing an item posts a MenuCommand
  // message with the item's command.
  virtual void ShowMenuBar(const MenuBar* /*bar*/) {}
  // Face names (Shift-JIS) of the installed fixed-pitch faces that cover
  // Japanese, in enumeration order; faces for vertical writing start with "@".
  virtual std::vector<std::string> FixedPitchJapaneseFaces() const { return {}; }
  virtual bool HasWindow() const { return false; }
  // What the window shows; the engine draws into it and then presents.
  // The in-window menu bar and dialogs are drawn by the window backend over
  // the presented picture and are never part of it (screenshots leave them out).
  PixelBuffer& WindowPicture() { return window_picture_; }
  // Shows the window picture (the whole of it, or a part that changed).
  virtual void Present() {}
  virtual void Present(const Rect& /*area*/) { Present(); }

  // --- input ----------------------------------------------------------------
  // Moves pending operating-system input (and due timer ticks) into the
  // queue; never blocks.
  virtual void PumpInput() {}
  MessageQueue& Queue() { return queue_; }
  // Pumps input, then takes the oldest message out of the queue; false when
  // there is none. Key and focus messages taken here update KeyPressed, so
  // the key state follows the messages the engine has seen.
  bool TakeMessage(Message& out);
  // True while the key (a virtual-key number) is held and the window has focus.
  bool KeyPressed(int vk) const;
  virtual void PointerPosition(int32_t& x, int32_t& y) const {
    x = 0;
    y = 0;
  }
  virtual void MovePointer(int32_t /*x*/, int32_t /*y*/) {}
  virtual void ShowCursor(bool /*shown*/) {}
  // Starts the 30 ms housekeeping timer (timer number 1); its ticks arrive as
  // Timer messages, at most one waiting in the queue at a time.
  void StartTimer();
  void StopTimer() { timer_running_ = false; }
  // The engine calls EnteringInputWait when it enters a wait that only input
  // can end (after the wait discarded stale input) and LeavingInputWait when
  // that wait ends or can end by itself again; InputWaitScope pairs them.
  // The headless backend plays `idle` events and ends a run whose input is
  // used up from here.
  virtual void EnteringInputWait(InputWait /*kind*/) {}
  virtual void LeavingInputWait() {}

  // --- clock ----------------------------------------------------------------
  // Milliseconds since an arbitrary origin, wrapping at 2^32 (timeGetTime).
  virtual uint32_t Now() = 0;
  virtual void Sleep(uint32_t milliseconds) = 0;

  // --- dialogs and clipboard --------------------------------------------------
  MessageBoxAnswer ShowMessageBox(std::string_view title_sjis, std::string_view text_sjis,
                                  MessageBoxKind kind = MessageBoxKind::Ok,
                                  MessageBoxIcon icon = MessageBoxIcon::None);
  void SetClipboardText(std::string_view sjis);

  // --- text log ---------------------------------------------------------------
  // Opens the text log (created anew); every DrawTextLine chunk is appended.
  bool OpenTextLog(const std::string& path);
  void AppendTextLog(std::string_view sjis);
  void FlushTextLog();

 protected:
  virtual MessageBoxAnswer ShowMessageBoxUtf8(const std::string& title, const std::string& text,
                                              MessageBoxKind kind, MessageBoxIcon icon);
  virtual void SetClipboardUtf8(const std::string& /*text*/) {}

  // Posts a Timer message when the timer runs, 30 ms have passed since the
  // last tick and no tick is waiting; backends call it from PumpInput.
  void PostTimerTickIfDue();

  PixelBuffer window_picture_;
  MessageQueue queue_;
  bool fullscreen_ = false;
  ScalingFilter scaling_ = ScalingFilter::Smooth;

 private:
  struct TextLog;
  std::shared_ptr<TextLog> text_log_;
  std::array<bool, vk::kKeyCount> keys_held_{};
  bool has_focus_ = true;
  bool timer_running_ = false;
  uint32_t last_tick_ = 0;
};

// Announces an input-only wait for as long as it is active.
class InputWaitScope {
 public:
  InputWaitScope(Platform& platform, InputWait kind) : platform_(platform), kind_(kind) {}
  ~InputWaitScope() { Set(false); }
  InputWaitScope(const InputWaitScope&) = delete;
  InputWaitScope& operator=(const InputWaitScope&) = delete;
  // Announces (true) or withdraws (false) the wait; repeated calls are no-ops.
  void Set(bool input_only) {
    if (input_only == active_) return;
    active_ = input_only;
    if (active_) {
      platform_.EnteringInputWait(kind_);
    } else {
      platform_.LeavingInputWait();
    }
  }

 private:
  Platform& platform_;
  InputWait kind_;
  bool active_ = false;
};

}  // namespace tarv::shell
