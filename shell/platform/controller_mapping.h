// Game controllers (a Steam Deck, a gamepad) as the mouse and keys a
// visual novel is played with: A clicks, B right-clicks, the shoulder
// buttons turn the wheel up and down, a held trigger is the skip key
// (Ctrl) and the d-pad gives the arrow keys. The backend turns its
// controller events into these inputs; the mapping makes the messages.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/platform/message_queue.h"

namespace tarv::shell {

enum class ControllerButton : uint8_t {
  A,
  B,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Other,
};

enum class ControllerTrigger : uint8_t { Left, Right };

class ControllerMapping {
 public:
  // A trigger counts as held from this far in (of 32767).
  static constexpr int32_t kTriggerThreshold = 8000;

  // The messages a button press or release makes; clicks happen at the
  // pointer position (screen pixels).
  std::vector<Message> Button(ControllerButton button, bool down, int32_t x, int32_t y);
  // The messages a trigger's new position makes: the skip key goes down
  // when the first trigger is held and up when neither is.
  std::vector<Message> Trigger(ControllerTrigger trigger, int32_t value);
  // Releases everything held (a controller went away).
  std::vector<Message> ReleaseAll();

 private:
  bool triggers_[2] = {false, false};
  bool skip_down_ = false;
};

}  // namespace tarv::shell
