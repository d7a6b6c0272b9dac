// Running a dialog: the nested message loop that holds the script and the
// game's input while the player works in the dialog, and the routing of
// the player's acts (Dialog messages, typing) to the dialog model.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"
#include "shell/dialog/dialog_model.h"
#include "shell/platform/message_queue.h"

namespace tarv {

// What a dialog does with the player's acts. The model already holds the
// new value when Changed is called.
class DialogBehaviour {
 public:
  virtual ~DialogBehaviour() = default;
  // A slider, list or box changed.
  virtual void Changed(EngineState& /*state*/, shell::Dialog& /*dialog*/, int32_t /*id*/) {}
  // A button was pressed; true ends the dialog.
  virtual bool Pressed(EngineState& /*state*/, shell::Dialog& /*dialog*/, int32_t /*id*/) {
    return false;
  }
  // The close box (or Escape outside a field that takes it); true ends the dialog.
  virtual bool CloseBox(EngineState& /*state*/, shell::Dialog& /*dialog*/) { return true; }
  // Enter, Tab or Escape typed while an edit field has the focus; true ends
  // the dialog. By default Enter presses the default button and Escape is
  // the close box.
  virtual bool FieldKey(EngineState& state, shell::Dialog& dialog, int32_t character);
};

// Applies one message to the open dialog. True when the message was the
// dialog's (a Dialog message, or typing while a field has the focus);
// `ended` is set when the behaviour ended the dialog.
bool ApplyDialogInput(EngineState& state, shell::Dialog& dialog, DialogBehaviour& behaviour,
                      const shell::Message& message, bool& ended);

// Shows `dialog` and runs it modally until its behaviour ends it or the
// engine quits. The 30 ms housekeeping keeps running; clicks, keys and menu
// commands meant for the game are dropped, as a window disabled under a
// modal dialog drops them; closing the window asks the close question.
void RunModalDialog(EngineState& state, shell::Dialog& dialog, DialogBehaviour& behaviour);

}  // namespace tarv
