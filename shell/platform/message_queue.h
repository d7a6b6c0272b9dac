// The window's message queue: typed input and housekeeping messages that the
// backends post and the engine's waits peek at, take out or discard.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>

namespace tarv::shell {

enum class MessageKind : uint8_t {
  ButtonDown,   // button, x, y
  ButtonUp,     // button, x, y
  PointerMove,  // x, y
  Wheel,        // delta: +120 away from the user (up), -120 towards (down)
  KeyDown,      // key (Windows virtual-key number)
  KeyUp,        // key
  Char,         // code: the character (Enter is 13, Space 32, letters as typed)
  Timer,        // code: timer number (1 is the 30 ms housekeeping timer)
  MenuCommand,  // code: menu command number (40001 ...)
  Notify,       // code: a message a started program posted (0x040A continue, 0x0414 end)
  Close,        // the player asked to close the window
  FocusChange,  // code: 1 gained, 0 lost
  Dialog,       // the player acted on the open dialog: code: control id, or
                // kDialogCloseBox; delta 1: x holds the value set; y
                // kDebugWindowAct: the act was on the debug window
};

// The Dialog message's code for the dialog's close box.
inline constexpr int32_t kDialogCloseBox = -1;
inline constexpr int32_t kDebugWindowAct = 1;

enum class MouseButton : uint8_t { Left, Right, Middle };

struct Message {
  MessageKind kind = MessageKind::Timer;
  MouseButton button = MouseButton::Left;
  int32_t x = 0;
  int32_t y = 0;
  int32_t key = 0;
  int32_t code = 0;
  int32_t delta = 0;
};

// Windows virtual-key numbers, the engine's names for keys.
namespace vk {
// Letters are their upper-case ASCII codes ('A'), digits their ASCII codes ('0').
inline constexpr int kLButton = 0x01, kRButton = 0x02, kMButton = 0x04, kBack = 0x08, kTab = 0x09,
                     kReturn = 0x0D, kShift = 0x10, kControl = 0x11, kMenu = 0x12, kEscape = 0x1B,
                     kSpace = 0x20, kPrior = 0x21, kNext = 0x22, kEnd = 0x23, kHome = 0x24,
                     kLeft = 0x25, kUp = 0x26, kRight = 0x27, kDown = 0x28, kInsert = 0x2D,
                     kDelete = 0x2E, kNumpad0 = 0x60, kF1 = 0x70, kF10 = 0x79, kF12 = 0x7B;
// Key numbers are below this bound.
inline constexpr int kKeyCount = 256;
}  // namespace vk

// FIFO of messages with the selective access the waits need.
class MessageQueue {
 public:
  void Post(const Message& message) { queue_.push_back(message); }
  bool Empty() const { return queue_.empty(); }
  size_t Size() const { return queue_.size(); }

  // Takes the oldest message out; false when the queue is empty.
  bool Pop(Message& out);
  // Looks at the oldest message matching `match` without taking it out.
  const Message* Peek(const std::function<bool(const Message&)>& match) const;
  // Takes the oldest message matching `match` out; false when there is none.
  bool Take(const std::function<bool(const Message&)>& match, Message* out = nullptr);
  // Removes every message matching `match`; returns how many were removed.
  size_t Discard(const std::function<bool(const Message&)>& match);
  void Clear() { queue_.clear(); }

 private:
  std::deque<Message> queue_;
};

inline bool IsLeftButtonUp(const Message& m) {
  return m.kind == MessageKind::ButtonUp && m.button == MouseButton::Left;
}
inline bool IsRightButtonUp(const Message& m) {
  return m.kind == MessageKind::ButtonUp && m.button == MouseButton::Right;
}
inline bool IsCharacter(const Message& m) {
  return m.kind == MessageKind::Char;
}

}  // namespace tarv::shell
