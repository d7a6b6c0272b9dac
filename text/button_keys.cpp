/*
 * Polls held keys for one pass of the button wait, turning a key into a negative code or moving
 * the pointer between buttons. ReadButtonKeyCode tests Escape, Space and Enter by hand, then goes
 * through the table SwitchedKeys builds, and waits for the key's release before it answers.
 * StepPointerWithArrows gives no code: it moves the pointer and leaves the hover to the wait.
 * ButtonKeyWatch carries the Enter and arrow state from pass to pass, so one watch must serve the
 * whole wait.
 */
#include "text/button_keys.h"

#include <array>

#include "shell/platform/platform.h"
#include "shell/window/pump.h"
#include "text/button_hover.h"
#include "text/wait_input.h"

namespace tarv {
namespace {

namespace vk = shell::vk;

// Waits until the key is released, or `limit` ms have passed (0: no limit),
// pumping messages; the characters the key typed are dropped.
void WaitForRelease(EngineState& state, int key, uint32_t limit,
                    shell::InputWaitScope& input_only) {
  shell::Platform& p = *state.platform;
  // A limited wait must wake by itself when its time is over, so it can no longer be declared as
  // ended by input alone.
  if (limit) input_only.Set(false);
  p.Queue().Discard(shell::IsCharacter);
  uint32_t start = p.Now();
  while (p.KeyPressed(key) && !state.script.quitRequested) {
    // The unsigned difference stays right when the millisecond counter wraps.
    if (limit && p.Now() - start >= limit) break;
    PumpOneSleepWhenIdle(state);
  }
  p.Queue().Discard(shell::IsCharacter);
}

struct KeyCode {
  int key;
  int32_t code;
};

// The keys whose switch is on, in the order they are tested.
std::array<KeyCode, 32> SwitchedKeys(const EngineState& state, size_t& count) {
  // At most 23 of the 32 places are filled; those from count on hold zeros and must not be tested.
  const ButtonState& b = state.text.buttons;
  std::array<KeyCode, 32> keys{};
  count = 0;
  auto add = [&](int key, int32_t code) { keys[count++] = {key, code}; };
  if (b.keys.page || b.keys.pageUp) add(vk::kPrior, -12);
  if (b.keys.page) add(vk::kNext, -13);
  if (b.keys.tab) add(vk::kTab, -20);
  if (b.keys.function) {
    for (int f = 0; f < 12; ++f) add(vk::kF1 + f, -21 - f);
  }
  if (b.keys.cursor) {
    add(vk::kUp, -40);
    add(vk::kRight, -41);
    add(vk::kDown, -42);
    add(vk::kLeft, -43);
  }
  if (b.keys.insert) add(vk::kInsert, -50);
  if (b.keys.zxc) {
    add('Z', -51);
    add('X', -52);
    add('C', -53);
  }
  return keys;
}

}  // namespace

std::optional<int32_t> ReadButtonKeyCode(EngineState& state, ButtonKeyWatch& watch, int32_t hovered,
                                         shell::InputWaitScope& input_only) {
  shell::Platform& p = *state.platform;
  const ButtonState& b = state.text.buttons;
  bool enter_held = p.KeyPressed(vk::kReturn);
  if (b.useEscSpace && p.KeyPressed(vk::kEscape)) {
    WaitForRelease(state, vk::kEscape, 0, input_only);
    // The release is awaited before the pointer moves, so one press of Escape moves it once.
    if (b.escapeMovesPointer && hovered >= 0) {
      p.MovePointer(b.escapeX, b.escapeY);
      return std::nullopt;
    }
    return -10;
  }
  if (b.useEscSpace && !b.spaceClicks && p.KeyPressed(vk::kSpace)) {
    WaitForRelease(state, vk::kSpace, 0, input_only);
    return -11;
  }
  if (b.keys.enter && enter_held && watch.enterSeenUp) {
    WaitForRelease(state, vk::kReturn, kKeyRepeatMs, input_only);
    return -19;
  }
  if (!enter_held) watch.enterSeenUp = true;
  size_t count = 0;
  std::array<KeyCode, 32> keys = SwitchedKeys(state, count);
  // The first held key in table order wins, so a pass gives one code even with several keys down.
  for (size_t i = 0; i < count; ++i) {
    if (!p.KeyPressed(keys[i].key)) continue;
    WaitForRelease(state, keys[i].key, kKeyRepeatMs, input_only);
    return keys[i].code;
  }
  return std::nullopt;
}

void StepPointerWithArrows(EngineState& state, ButtonKeyWatch& watch, int32_t hovered) {
  shell::Platform& p = *state.platform;
  const ButtonState& b = state.text.buttons;
  if (b.keys.cursor) return;
  bool up = p.KeyPressed(vk::kUp);
  bool down = p.KeyPressed(vk::kDown);
  if (!up && !down) return;
  uint32_t now = p.Now();
  // Taken as signed, the difference compares correctly across a wrap of the counter.
  if (watch.arrowDelayActive && static_cast<int32_t>(now - watch.arrowsAllowedAt) < 0) return;
  int32_t count = static_cast<int32_t>(b.defs.size());
  if (count == 0) return;
  watch.arrowDelayActive = true;
  watch.arrowsAllowedAt = now + kKeyRepeatMs;
  // Without a hovered table button the walk starts just outside the table: with 3 buttons, Up
  // starts at 3 and reaches 2, Down starts at -1 and reaches 0.
  int32_t from = hovered >= 0 && hovered < count ? hovered : (up ? count : -1);
  int32_t step = up ? -1 : 1;
  for (int32_t tries = 0; tries < count; ++tries) {
    // Adding count keeps the remainder from going negative: with 3 buttons, Up from 0 gives -1 and
    // then 2.
    from = ((from + step) % count + count) % count;
    const ButtonDef& d = b.defs[static_cast<size_t>(from)];
    if (d.x <= 0 || d.y <= 0) continue;
    int32_t x = d.x, y = d.y;
    ButtonKind kind = ButtonKindOf(d);
    // The top-left corner may be transparent, where the sprite would not be hit; a sprite with no
    // opaque pixel keeps the corner.
    if (b.transparentHit && (kind == ButtonKind::Sprite || kind == ButtonKind::ActionSprite)) {
      int32_t n = ButtonSprite(d);
      if (n >= 0 && n < kSpriteCount) {
        const Surface& picture = state.graphics.scene.sprites[static_cast<size_t>(n)].surface;
        // The first opaque pixel, row by row.
        bool found = false;
        for (int32_t py = 0; py < d.height && !found; ++py) {
          for (int32_t px = 0; px < d.width && !found; ++px) {
            if (SpriteOpaqueAt(picture, px, py)) {
              x = d.x + px;
              y = d.y + py;
              found = true;
            }
          }
        }
      }
    }
    p.MovePointer(x, y);
    return;
  }
}

}  // namespace tarv
