/*
 * Translates controller state into the same messages that mouse and keyboard produce, returning
 * them for the caller to post. Buttons map directly and keep no state, while both triggers share
 * one key, so their positions are remembered between calls. An empty result means that the input
 * changes nothing for the engine.
 */
#include "shell/platform/controller_mapping.h"

namespace tarv::shell {
namespace {

Message Key(int virtual_key, bool down) {
  Message m;
  m.kind = down ? MessageKind::KeyDown : MessageKind::KeyUp;
  m.key = virtual_key;
  return m;
}

Message Click(MouseButton button, bool down, int32_t x, int32_t y) {
  Message m;
  m.kind = down ? MessageKind::ButtonDown : MessageKind::ButtonUp;
  m.button = button;
  m.x = x;
  m.y = y;
  return m;
}

}  // namespace

std::vector<Message> ControllerMapping::Button(ControllerButton button, bool down, int32_t x,
                                               int32_t y) {
  switch (button) {
    case ControllerButton::A:
      return {Click(MouseButton::Left, down, x, y)};
    case ControllerButton::B:
      return {Click(MouseButton::Right, down, x, y)};
    case ControllerButton::LeftShoulder:
    case ControllerButton::RightShoulder: {
      // One notch on the press.
      if (!down) return {};
      Message m;
      m.kind = MessageKind::Wheel;
      m.delta = button == ControllerButton::LeftShoulder ? 120 : -120;
      m.x = x;
      m.y = y;
      return {m};
    }
    case ControllerButton::DpadUp:
      return {Key(vk::kUp, down)};
    case ControllerButton::DpadDown:
      return {Key(vk::kDown, down)};
    case ControllerButton::DpadLeft:
      return {Key(vk::kLeft, down)};
    case ControllerButton::DpadRight:
      return {Key(vk::kRight, down)};
    default:
      return {};
  }
}

std::vector<Message> ControllerMapping::Trigger(ControllerTrigger trigger, int32_t value) {
  // The state is updated before the comparison below, so 8000 counts as held and 7999 as released.
  triggers_[trigger == ControllerTrigger::Left ? 0 : 1] = value >= kTriggerThreshold;
  bool held = triggers_[0] || triggers_[1];
  // Only a change of the combined state makes a message. With left held, pressing right gives
  // nothing, letting go of left gives nothing, and letting go of right sends the key up.
  if (held == skip_down_) return {};
  skip_down_ = held;
  return {Key(vk::kControl, held)};
}

// Clearing both triggers makes the next press start afresh. The key up is sent only if the key was
// down, so a second call returns nothing.
std::vector<Message> ControllerMapping::ReleaseAll() {
  triggers_[0] = triggers_[1] = false;
  if (!skip_down_) return {};
  skip_down_ = false;
  return {Key(vk::kControl, false)};
}

}  // namespace tarv::shell
