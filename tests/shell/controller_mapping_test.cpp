// Game controllers as mouse and keys: each button and trigger makes the
// messages a player's mouse and keyboard would.
#include <gtest/gtest.h>

#include "shell/platform/controller_mapping.h"

namespace tarv::testing {
namespace {

using shell::ControllerButton;
using shell::ControllerMapping;
using shell::ControllerTrigger;
using shell::Message;
using shell::MessageKind;
using shell::MouseButton;
namespace vk = shell::vk;

struct ButtonCase {
  const char* name;
  ControllerButton button;
  bool down;
  MessageKind kind;
  MouseButton mouse;  // clicks
  int key;            // keys
  int delta;          // wheel
};

TEST(ControllerMapping, ButtonsAreClicksWheelAndArrows) {
  const ButtonCase cases[] = {
      {"A down", ControllerButton::A, true, MessageKind::ButtonDown, MouseButton::Left, 0, 0},
      {"A up", ControllerButton::A, false, MessageKind::ButtonUp, MouseButton::Left, 0, 0},
      {"B down", ControllerButton::B, true, MessageKind::ButtonDown, MouseButton::Right, 0, 0},
      {"B up", ControllerButton::B, false, MessageKind::ButtonUp, MouseButton::Right, 0, 0},
      {"left shoulder", ControllerButton::LeftShoulder, true, MessageKind::Wheel, MouseButton::Left,
       0, 120},
      {"right shoulder", ControllerButton::RightShoulder, true, MessageKind::Wheel,
       MouseButton::Left, 0, -120},
      {"d-pad up", ControllerButton::DpadUp, true, MessageKind::KeyDown, MouseButton::Left, vk::kUp,
       0},
      {"d-pad down up", ControllerButton::DpadDown, false, MessageKind::KeyUp, MouseButton::Left,
       vk::kDown, 0},
      {"d-pad left", ControllerButton::DpadLeft, true, MessageKind::KeyDown, MouseButton::Left,
       vk::kLeft, 0},
      {"d-pad right", ControllerButton::DpadRight, true, MessageKind::KeyDown, MouseButton::Left,
       vk::kRight, 0},
  };
  for (const ButtonCase& c : cases) {
    ControllerMapping mapping;
    std::vector<Message> out = mapping.Button(c.button, c.down, 120, 45);
    ASSERT_EQ(out.size(), 1u) << c.name;
    EXPECT_EQ(out[0].kind, c.kind) << c.name;
    if (c.kind == MessageKind::ButtonDown || c.kind == MessageKind::ButtonUp) {
      EXPECT_EQ(out[0].button, c.mouse) << c.name;
      EXPECT_EQ(out[0].x, 120) << c.name;
      EXPECT_EQ(out[0].y, 45) << c.name;
    } else if (c.kind == MessageKind::Wheel) {
      EXPECT_EQ(out[0].delta, c.delta) << c.name;
    } else {
      EXPECT_EQ(out[0].key, c.key) << c.name;
    }
  }
  ControllerMapping mapping;
  // A shoulder's release turns nothing; other buttons make nothing.
  EXPECT_TRUE(mapping.Button(ControllerButton::LeftShoulder, false, 0, 0).empty());
  EXPECT_TRUE(mapping.Button(ControllerButton::Other, true, 0, 0).empty());
}

TEST(ControllerMapping, AHeldTriggerIsTheSkipKey) {
  ControllerMapping mapping;
  const int32_t at = ControllerMapping::kTriggerThreshold;
  // Just below the threshold: not held.
  EXPECT_TRUE(mapping.Trigger(ControllerTrigger::Left, at - 1).empty());
  std::vector<Message> down = mapping.Trigger(ControllerTrigger::Left, at);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].kind, MessageKind::KeyDown);
  EXPECT_EQ(down[0].key, vk::kControl);
  // Deeper, or the other trigger as well: still one held key.
  EXPECT_TRUE(mapping.Trigger(ControllerTrigger::Left, 32767).empty());
  EXPECT_TRUE(mapping.Trigger(ControllerTrigger::Right, 30000).empty());
  // Letting one go keeps it held while the other is.
  EXPECT_TRUE(mapping.Trigger(ControllerTrigger::Left, 0).empty());
  std::vector<Message> up = mapping.Trigger(ControllerTrigger::Right, 0);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].kind, MessageKind::KeyUp);
  EXPECT_EQ(up[0].key, vk::kControl);
  // A controller that goes away lets the key go.
  mapping.Trigger(ControllerTrigger::Right, 32767);
  std::vector<Message> released = mapping.ReleaseAll();
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].kind, MessageKind::KeyUp);
  EXPECT_TRUE(mapping.ReleaseAll().empty());
}

}  // namespace
}  // namespace tarv::testing
