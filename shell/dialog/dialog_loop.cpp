/*
 * Runs a dialog in a message loop of its own until its behaviour ends it or the engine quits.
 * ApplyDialogInput sorts each message into a control act, a typed character or an editing key. The
 * helpers store a new value in the Dialog before they call the DialogBehaviour, and its answer
 * travels back through `ended`. A message the dialog takes raises its revision, and the loop then
 * shows it again unless it has ended. Acts on the debug window are passed to that window even
 * while another dialog is open.
 */
#include "shell/dialog/dialog_loop.h"

#include <cstdio>

#include "shell/dialog/debug_window.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"

namespace tarv {
namespace {

using shell::ControlKind;
using shell::Dialog;
using shell::DialogControl;
using shell::Message;
using shell::MessageKind;

// The first enabled default button wins; without one, the dialog stays open.
bool PressDefaultButton(EngineState& state, Dialog& dialog, DialogBehaviour& behaviour) {
  for (DialogControl& c : dialog.controls) {
    if (c.kind == ControlKind::Button && c.isDefault && c.enabled) {
      return behaviour.Pressed(state, dialog, c.id);
    }
  }
  return false;
}

void Note(const char* what, int32_t id) {
  std::fprintf(stderr, "tarv: dialog event ignored: %s %d\n", what, id);
}

// A Dialog message: the player set a control, pressed a button or the close box.
bool ApplyAct(EngineState& state, Dialog& dialog, DialogBehaviour& behaviour, const Message& m) {
  // The close box has a code of its own and is no control, so it is handled before the lookup.
  if (m.code == shell::kDialogCloseBox) return behaviour.CloseBox(state, dialog);
  DialogControl* c = dialog.Find(m.code);
  if (!c || !c->enabled) {
    Note(c ? "the control is disabled:" : "the dialog has no control", m.code);
    return false;
  }
  // A nonzero delta says that x carries a value, which tells a real 0 from no value at all.
  bool has_value = m.delta != 0;
  switch (c->kind) {
    case ControlKind::Button:
      return behaviour.Pressed(state, dialog, c->id);
    case ControlKind::Slider:
    case ControlKind::VerticalSlider:
      if (!has_value) {
        Note("a slider needs a value:", m.code);
        return false;
      }
      // A trackbar holds its position inside its range.
      c->value = m.x < c->minimum ? c->minimum : m.x > c->maximum ? c->maximum : m.x;
      break;
    case ControlKind::DropList:
    case ControlKind::ListBox:
      // An empty list refuses every index, so `value` is never set here to a missing item.
      if (!has_value || m.x < 0 || static_cast<size_t>(m.x) >= c->items.size()) {
        Note("no such list entry in", m.code);
        return false;
      }
      c->value = m.x;
      break;
    case ControlKind::CheckBox:
      c->value = has_value ? (m.x != 0 ? 1 : 0) : 1 - c->value;
      break;
    case ControlKind::Edit:
      // An act on an edit field only moves the focus. Its text arrives as Char messages, so
      // Changed is not called.
      dialog.focus = c->id;
      return false;
    case ControlKind::Label:
    case ControlKind::LogView:
      Note("the control takes no input:", m.code);
      return false;
  }
  // Reached once a value has been stored, even if it equals the old one.
  behaviour.Changed(state, dialog, c->id);
  return false;
}

bool ApplyCharacter(EngineState& state, Dialog& dialog, DialogBehaviour& behaviour,
                    int32_t character, bool& ended) {
  DialogControl* field = dialog.FocusedField();
  // These three keys are never typed into a field. A focused field passes them to FieldKey;
  // without one, Escape closes, Enter presses the default button and Tab is left untaken.
  if (character == '\r' || character == 0x1B || character == '\t') {
    if (field) {
      ended = behaviour.FieldKey(state, dialog, character);
    } else if (character == 0x1B) {
      ended = behaviour.CloseBox(state, dialog);
    } else if (character == '\r') {
      ended = PressDefaultButton(state, dialog, behaviour);
    }
    return field != nullptr || character != '\t';
  }
  if (!field) return false;
  if (character == '\b') {
    EraseBeforeCaret(*field);
  } else if (character >= 0 && character <= 0xFF) {
    // One message brings one Shift-JIS byte, so a two-byte character needs two of them. Codes
    // above 0xFF are taken but type nothing.
    TypeFieldByte(*field, static_cast<uint8_t>(character));
  }
  return true;
}

bool ApplyFieldKey(Dialog& dialog, int32_t key) {
  DialogControl* field = dialog.FocusedField();
  if (!field) return false;
  switch (key) {
    case shell::vk::kLeft:
      MoveCaret(*field, -1);
      break;
    case shell::vk::kRight:
      MoveCaret(*field, 1);
      break;
    case shell::vk::kHome:
      MoveCaretToEnd(*field, false);
      break;
    case shell::vk::kEnd:
      MoveCaretToEnd(*field, true);
      break;
    case shell::vk::kDelete:
      EraseAfterCaret(*field);
      break;
    default:
      break;
  }
  // Keys without a case are taken too while a field has the focus.
  return true;
}

}  // namespace

// Tab returns false here, so it does nothing unless a derived behaviour overrides this.
bool DialogBehaviour::FieldKey(EngineState& state, shell::Dialog& dialog, int32_t character) {
  if (character == '\r') return PressDefaultButton(state, dialog, *this);
  if (character == 0x1B) return CloseBox(state, dialog);
  return false;
}

bool ApplyDialogInput(EngineState& state, shell::Dialog& dialog, DialogBehaviour& behaviour,
                      const shell::Message& m, bool& ended) {
  bool taken = false;
  switch (m.kind) {
    case MessageKind::Dialog:
      // Returns before the revision is raised, because the act changes the debug window and not
      // this dialog.
      if (m.y == shell::kDebugWindowAct) {
        ApplyDebugWindowInput(state, m);
        return true;
      }
      ended = ApplyAct(state, dialog, behaviour, m);
      taken = true;
      break;
    case MessageKind::Char:
      taken = ApplyCharacter(state, dialog, behaviour, m.code, ended);
      break;
    case MessageKind::KeyDown:
      taken = ApplyFieldKey(dialog, m.key);
      break;
    default:
      break;
  }
  if (taken) ++dialog.revision;
  return taken;
}

void RunModalDialog(EngineState& state, shell::Dialog& dialog, DialogBehaviour& behaviour) {
  shell::Platform& p = *state.platform;
  p.ShowDialog(&dialog);
  bool ended = false;
  {
    shell::InputWaitScope input_only(p, shell::InputWait::InputBox);
    input_only.Set(true);
    // A quit leaves the loop with `ended` still false, so callers test quitRequested before they
    // use a result.
    while (!ended && !state.script.quitRequested) {
      Message m;
      if (!p.TakeMessage(m)) {
        // Keeps the loop from spinning on an empty queue, at the cost of up to about 5 ms before a
        // message is seen.
        p.Sleep(5);
        continue;
      }
      // Timer and Close are the only kinds passed to the window handler; whatever else the dialog
      // does not take is dropped.
      if (m.kind == MessageKind::Timer) {
        HandleWindowMessage(state, m);
        continue;
      }
      if (m.kind == MessageKind::Close) {
        // Closing the window under a dialog asks the close question at once.
        HandleWindowMessage(state, m);
        continue;
      }
      // An ended dialog is not shown again, since the null below takes it down at once.
      if (ApplyDialogInput(state, dialog, behaviour, m, ended) && !ended) p.ShowDialog(&dialog);
    }
  }
  p.ShowDialog(nullptr);
}

}  // namespace tarv
