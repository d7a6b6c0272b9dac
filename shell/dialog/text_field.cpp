/*
 * Runs an edit field inside the game screen with a message loop of its own, so animations and the
 * window keep working while the script waits. Each message is offered to the field first and goes
 * to the window procedure only if the field does not take it. The behaviour decides whether a key
 * may finish the field; the loop also ends when the script is asked to quit, and in both cases the
 * field's text is copied back.
 */
#include "shell/dialog/text_field.h"

#include "graphics/animation.h"
#include "shell/dialog/dialog_loop.h"
#include "shell/dialog/input_dialog.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"
#include "shell/window/pump.h"

namespace tarv {
namespace {

// The field is child control 1 of the main window.
constexpr int32_t kFieldId = 1;

class FieldBehaviour final : public DialogBehaviour {
 public:
  explicit FieldBehaviour(const TextFieldRequest& request) : request_(request) {}

  bool FieldKey(EngineState& state, shell::Dialog& dialog, int32_t character) override {
    shell::DialogControl& field = *dialog.Find(kFieldId);
    if (character == 0x1B) {
      // Escape empties the field; on an empty field it finishes.
      if (!field.text.empty()) {
        shell::SetFieldText(field, "");
        return false;
      }
    }
    // Set again at each attempt to finish, so a Tab that is refused below does not count when
    // Enter finishes the field later.
    tab = character == '\t';
    std::string_view text = shell::CutAtCharacter(field.text, kInputResultBytes);
    if (request_.fullWidthOnly && HasSingleByteCharacter(text)) {
      state.platform->ShowMessageBox(shell::Sjis("文字列入力"),
                                     shell::Sjis("全て全角文字で入力してください。"));
      dialog.focus = kFieldId;
      return false;
    }
    return true;
  }

  bool CloseBox(EngineState& /*state*/, shell::Dialog& /*dialog*/) override { return false; }

  bool tab = false;

 private:
  const TextFieldRequest& request_;
};

}  // namespace

bool RunTextField(EngineState& state, const TextFieldRequest& request, std::string& text) {
  shell::Platform& p = *state.platform;
  shell::Dialog dialog;
  dialog.embedded = true;
  dialog.area = request.area;
  dialog.fontWidth = request.fontWidth;
  dialog.fontHeight = request.fontHeight;
  shell::DialogControl& field = AddControl(dialog, kFieldId, shell::ControlKind::Edit);
  field.byteLimit = kInputResultBytes;
  shell::SetFieldText(field, text);
  dialog.focus = kFieldId;
  p.ShowDialog(&dialog);
  FieldBehaviour behaviour(request);
  bool finished = false;
  {
    // The block ends this scope before the field is taken down below.
    shell::InputWaitScope input_only(p, shell::InputWait::InputBox);
    input_only.Set(true);
    while (!finished && !state.script.quitRequested) {
      // Typing goes to the field; everything else to the window procedure.
      shell::Message m;
      // The two sleeps give about 3 ms a round and keep the loop from spinning. On the headless
      // platform they also move the clock and play the scripted events.
      p.Sleep(2);
      if (p.TakeMessage(m)) {
        if (ApplyDialogInput(state, dialog, behaviour, m, finished)) {
          if (!finished) p.ShowDialog(&dialog);
        } else {
          HandleWindowMessage(state, m);
          // A dialog opened from the menu was drawn in the field's place.
          if (m.kind == shell::MessageKind::MenuCommand) p.ShowDialog(&dialog);
        }
      }
      UpdateAnimations(state);
      p.Sleep(1);
    }
  }
  // The platform was given a pointer to the local dialog, so it is replaced before the function
  // returns.
  p.ShowDialog(nullptr);
  text = std::string(shell::CutAtCharacter(dialog.Find(kFieldId)->text, kInputResultBytes));
  return behaviour.tab;
}

}  // namespace tarv
