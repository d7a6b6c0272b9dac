// Scripted input: the event file given with --events, parsed into events
// and played against a clock by either backend.
//
// Event file: one event a line, "#" starts a comment.
//   wait MS               the next event happens MS ms after the previous one
//   click [X Y] [down|up] pointer move, left button down, left button up;
//                         or only the down or only the up after the move
//   rclick [X Y] [down|up] the same with the right button
//   move X Y              pointer move
//   wheel up|down         one wheel notch
//   key NAME [down|up]    key down, its character (if it has one), key up;
//                         or only the down (with the character) or the up
//   idle                  the following events count from the moment the
//                         engine waits for input
//   screenshot NAME       write the window picture to DIR/NAME.png
//   windowshot NAME       write what the window shows, menu bar included, to
//                         DIR/NAME.png (headless: the same as screenshot)
//   menu N                the window-menu command N, as if chosen from the menu
//   text "STRING"         types the string (UTF-8; \" and \\ escapes) as its
//                         Shift-JIS characters, as the window delivers typing
//   dialog ID [VALUE]     acts on the open dialog's control ID: sets a slider
//                         or list to VALUE, ticks a box (VALUE 0/1, or toggles),
//                         presses a button, focuses a field
//   dialog close          the open dialog's close box
//   quit                  close the window, confirming with yes
//   answer yes|no         the answer to the next two-button question (a
//                         message box or an in-window confirmation); without
//                         one queued, questions are answered yes / OK
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/message_queue.h"

namespace tarv::shell {

struct ScriptedEvent {
  enum class Kind : uint8_t { Input, Idle, Screenshot, WindowShot, Quit, Answer };
  Kind kind = Kind::Input;
  uint64_t delayMs = 0;  // after the previous event (or the idle release)
  // Input: what the event queues, in order. Pointer messages with x = -1
  // happen where the pointer is.
  std::vector<Message> messages;
  std::string name;  // Screenshot, WindowShot: file name without ".png"
  bool yes = true;   // Answer
  int line = 0;      // line in the event file
};

// Parses the text of an event file; on a malformed line returns false with
// "line N: reason" in `error`.
[[nodiscard]] bool ParseEventScript(std::string_view text, std::vector<ScriptedEvent>& out,
                                    std::string& error);
// Reads and parses an event file; the error names the file.
[[nodiscard]] bool LoadEventFile(const std::string& path, std::vector<ScriptedEvent>& out,
                                 std::string& error);

// Where played events go: the backend's queue, pointer and screenshots.
class EventSink {
 public:
  virtual ~EventSink() = default;
  // Queues one input message (a pointer move also moves the pointer).
  virtual void QueueInput(const Message& message) = 0;
  virtual void TakeScreenshot(const std::string& name) = 0;
  // The window as shown, with what the backend draws over the picture.
  virtual void TakeWindowShot(const std::string& name) { TakeScreenshot(name); }
  // Queues the close request; its confirmation is answered with yes.
  virtual void QueueQuit() = 0;
  // Queues the answer to the next two-button question.
  virtual void QueueAnswer(bool /*yes*/) {}
  // True while queued input has not been taken or discarded yet.
  virtual bool InputPending() const = 0;
};

// Plays events at their times. Times are absolute milliseconds of the
// backend's clock: each event is due its delay after the previous one. An
// `idle` holds everything after it until the engine waits for input with no
// input left to take; the events after it count from that moment.
class EventPlayer {
 public:
  explicit EventPlayer(std::vector<ScriptedEvent> events) : events_(std::move(events)) {}

  // Plays every event due at or before `now`, in order. Backends call it
  // whenever the engine may have come to wait for input.
  void PlayUntil(uint64_t now, EventSink& sink);
  // When the next event is due; none when every event was played or an
  // `idle` holds the rest until the engine waits for input.
  std::optional<uint64_t> NextDue() const;
  // The engine entered (or left) a wait that only input can end.
  void EnteringInputWait(uint64_t now, EventSink& sink);
  void LeavingInputWait() { in_input_wait_ = false; }
  bool InInputWait() const { return in_input_wait_; }
  // Every event has been played.
  bool Finished() const { return next_ >= events_.size(); }

 private:
  uint64_t DueTime(size_t index) const { return anchor_ + events_[index].delayMs; }

  std::vector<ScriptedEvent> events_;
  size_t next_ = 0;
  uint64_t anchor_ = 0;        // when the previous event was due (or the idle ended)
  bool idle_reached_ = false;  // events_[next_] is an `idle` whose time has come
  bool in_input_wait_ = false;
  int32_t pointer_x_ = 0, pointer_y_ = 0;  // the pointer starts at 0,0
};

// True when the queue holds nothing but timer ticks: every input queued so
// far has been taken or discarded.
bool OnlyTimerTicksQueued(const MessageQueue& queue);

// A scripted run ends (exit 0) once its events are used up, the engine waits
// for input and nothing queued is left to take.
void EndRunIfInputUsedUp(const std::optional<EventPlayer>& player, const MessageQueue& queue);

}  // namespace tarv::shell
