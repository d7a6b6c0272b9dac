// The platform layer: everything the engine takes from the operating system
// (window, input, clock, message boxes, clipboard, pointer, audio device)
// behind one interface. Backends: SDL2 (shell/sdl) and headless (shell/headless).
//
// Texts crossing this interface are the engine's own Shift-JIS bytes; the
// platform converts them to UTF-8 where they leave the process.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/dialog/dialog_model.h"
#include "shell/platform/menu_bar.h"
#include "shell/platform/message_queue.h"
#include "shell/platform/pixel_buffer.h"
#include "shell/platform/pointer_picture.h"

namespace tarv::shell {

enum class MessageBoxKind : uint8_t { Ok, OkCancel, YesNo };
enum class MessageBoxIcon : uint8_t { None, Error, Warning, Information, Question };
enum class MessageBoxAnswer : uint8_t { Ok, Cancel, Yes, No };
// How the picture is scaled to the window: smoothly, or sharp (nearest
// pixel, at whole multiples of the picture where they fit).
enum class ScalingFilter : uint8_t { Smooth, Sharp };
// The small sign the window shows while a mode plays the story by itself.
enum class ModeIndicator : uint8_t { None, Skip, Auto };

// What an engine wait is waiting for; the headless backend uses it to play
// its event file (`idle`) and to end a run whose input is used up.
enum class InputWait : uint8_t {
  ClickWait,   // a click wait (text "@", "\", `click`, ...)
  ButtonWait,  // `btnwait` and its relatives
  Selection,   // `select` and its relatives
  InputBox,    // text and number input boxes
};

// --- audio device: the engine's side -----------------------------------------
inline constexpr int kAudioRate = 48000;  // frames per second, stereo float

// What the audio device plays: the engine's mixer.
class AudioRenderer {
 public:
  virtual ~AudioRenderer() = default;
  // On the device's thread: fills `frames` interleaved stereo float frames.
  virtual void RenderAudio(float* out, uint32_t frames) = 0;
  // A backend with a virtual clock calls this, on the thread that moved the
  // clock, every time it moved; the renderer then renders and runs its
  // workers up to `now` itself, so that runs are deterministic.
  virtual void AudioClockMoved(uint32_t /*now*/) {}
};

class InputWaitScope;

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
  // Shows (or, with None, hides) the sign of skip or auto mode over the
  // picture; never part of the picture or its screenshots.
  virtual void ShowModeIndicator(ModeIndicator /*mode*/) {}
  ScalingFilter Scaling() const { return scaling_; }
  // The window menu's bar, shown while `bar` is not null (the backend keeps
  // its own copy; call again after every change). In window mode the bar
  // sits above the picture and the window is taller by it; in full screen it
  // lies over the top of the picture. Choosing an item posts a MenuCommand
  // message with the item's command.
  virtual void ShowMenuBar(const MenuBar* /*bar*/) {}
  // Opens the menu bar's first menu for the keyboard (F10, or Alt alone):
  // the arrows then move through the menus and Enter chooses.
  virtual void ActivateMenuBar() {}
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

  // --- movie overlay ------------------------------------------------------------
  // A movie frame shown over the presented picture with its top-left corner
  // at `area`'s (picture coordinates, cut to the picture), never drawn into
  // the window picture; screenshots include it. ShowVideoFrame copies the
  // frame and shows it at once; HideVideo removes it.
  void ShowVideoFrame(const PixelBuffer& frame, const Rect& area);
  void HideVideo();
  bool VideoShown() const { return video_shown_; }
  // The window picture with the movie frame over it.
  PixelBuffer PictureWithVideo() const;

  // --- input ----------------------------------------------------------------
  // Moves pending operating-system input (and due timer ticks) into the
  // queue; never blocks.
  virtual void PumpInput() {}
  MessageQueue& Queue() { return queue_; }
  // Pumps input, then takes the oldest message out of the queue; false when
  // there is none. Key, button and focus messages taken here update
  // KeyPressed (buttons as vk::kLButton, kRButton, kMButton), so the key
  // state follows the messages the engine has seen.
  bool TakeMessage(Message& out);
  // True while the key (a virtual-key number) is held and the window has focus.
  bool KeyPressed(int vk) const;
  virtual void PointerPosition(int32_t& x, int32_t& y) const {
    x = 0;
    y = 0;
  }
  // Moves the pointer to a window position and posts the pointer-move
  // message that follows such a move (also where the desktop refuses to
  // move the pointer); PointerPosition reports the new position.
  virtual void MovePointer(int32_t x, int32_t y);
  virtual void ShowCursor(bool /*shown*/) {}
  // The pointer over the window becomes the picture; null puts the system
  // arrow back. Backends without a pointer ignore it.
  virtual void SetPointerPicture(const PointerPicture* /*picture*/) {}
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

  // --- audio device -----------------------------------------------------------
  // Opens the audio device fed by `renderer` (kept until CloseAudio); false
  // with the reason when there is none (the engine then plays silently).
  virtual bool OpenAudio(AudioRenderer* /*renderer*/, std::string& error) {
    error = "this backend has no audio device";
    return false;
  }
  virtual void CloseAudio() {}
  // True when sound follows the virtual clock through AudioClockMoved.
  virtual bool AudioFollowsClock() const { return false; }

  // --- dialogs and clipboard --------------------------------------------------
  MessageBoxAnswer ShowMessageBox(std::string_view title_sjis, std::string_view text_sjis,
                                  MessageBoxKind kind = MessageBoxKind::Ok,
                                  MessageBoxIcon icon = MessageBoxIcon::None);
  void SetClipboardText(std::string_view sjis);
  // Answers queued by an event file (`answer yes|no`) for the next
  // two-button questions; message boxes take them here, and the in-window
  // confirmations take them with TakeScriptedAnswer. Without one a message
  // box of an event-file run is answered yes / OK.
  void QueueScriptedAnswer(bool yes) { scripted_answers_.push_back(yes); }
  bool TakeScriptedAnswer(bool& yes);
  // The dialog drawn over the picture (a modal dialog, or a field inside the
  // game screen), or null for none. The backend keeps the pointer until the
  // next call; call again after every change. Typed text reaches the engine
  // (Char messages of Shift-JIS bytes) only while the dialog's focused
  // control is an edit field; the player's other acts on it arrive as
  // Dialog messages.
  virtual void ShowDialog(const Dialog* /*dialog*/) {}
  // The modeless debug window, or null when it is closed; kept like ShowDialog.
  virtual void ShowDebugWindow(const Dialog* /*window*/) {}

  // --- text log ---------------------------------------------------------------
  // Opens the text log (created anew); every DrawTextLine chunk is appended.
  bool OpenTextLog(const std::string& path);
  void AppendTextLog(std::string_view sjis);
  void FlushTextLog();

 protected:
  virtual MessageBoxAnswer ShowMessageBoxUtf8(const std::string& title, const std::string& text,
                                              MessageBoxKind kind, MessageBoxIcon icon);
  // Without a desktop clipboard (headless, scripted runs) the copy prints
  // "clipboard" and the text on standard error, as message boxes print.
  virtual void SetClipboardUtf8(const std::string& text);

  // The movie frame changed or was hidden: backends that show the window
  // picture show it again with the frame.
  virtual void VideoChanged() {}

  // Posts a Timer message when the timer runs, 30 ms have passed since the
  // last tick and no tick is waiting; backends call it from PumpInput.
  void PostTimerTickIfDue();

  PixelBuffer window_picture_;
  PixelBuffer video_frame_;
  Rect video_area_;
  bool video_shown_ = false;
  MessageQueue queue_;
  std::deque<bool> scripted_answers_;
  bool fullscreen_ = false;
  ScalingFilter scaling_ = ScalingFilter::Smooth;

 private:
  friend class InputWaitScope;
  InputWaitScope* innermost_wait_ = nullptr;  // the wait running now
  struct TextLog;
  std::shared_ptr<TextLog> text_log_;
  std::array<bool, vk::kKeyCount> keys_held_{};
  bool has_focus_ = true;
  bool timer_running_ = false;
  uint32_t last_tick_ = 0;
};

// Announces an input-only wait for as long as it is active. Waits nest (a
// dialog opened from the menu during a click wait): when an inner wait ends,
// the wait around it is announced again.
class InputWaitScope {
 public:
  InputWaitScope(Platform& platform, InputWait kind)
      : platform_(platform), kind_(kind), outer_(platform.innermost_wait_) {
    platform.innermost_wait_ = this;
  }
  ~InputWaitScope() {
    Set(false);
    platform_.innermost_wait_ = outer_;
  }
  InputWaitScope(const InputWaitScope&) = delete;
  InputWaitScope& operator=(const InputWaitScope&) = delete;
  // Announces (true) or withdraws (false) the wait; repeated calls are no-ops.
  void Set(bool input_only) {
    if (input_only == active_) return;
    active_ = input_only;
    if (active_) {
      platform_.EnteringInputWait(kind_);
    } else if (outer_ && outer_->active_) {
      platform_.EnteringInputWait(outer_->kind_);
    } else {
      platform_.LeavingInputWait();
    }
  }

 private:
  Platform& platform_;
  InputWait kind_;
  InputWaitScope* outer_;
  bool active_ = false;
};

}  // namespace tarv::shell
