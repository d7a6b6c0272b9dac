/*
 * Builds a modal dialog with a prompt, an edit field and one button, and returns the bytes it was
 * answered with. The request's limit chooses between two modes: kNumericInput asks for a number,
 * other values ask for text held to that many bytes. RunInputDialog owns the dialog and the
 * behaviour while the loop runs; the behaviour checks the field when the button is pressed and
 * leaves the accepted text in its result, which is returned once the loop ends.
 */
#include "shell/dialog/input_dialog.h"

#include <algorithm>

#include "shell/dialog/dialog_loop.h"
#include "shell/platform/encoding.h"
#include "shell/platform/platform.h"

namespace tarv {
namespace {

constexpr int32_t kDecideButton = 1000, kInputField = 1001, kPromptLabel = 1002;

class InputBehaviour final : public DialogBehaviour {
 public:
  explicit InputBehaviour(const InputRequest& request) : request_(request) {}

  bool Pressed(EngineState& state, shell::Dialog& dialog, int32_t id) override {
    if (id != kDecideButton) return false;
    // Cut before checking, so the checks judge the very bytes that would be returned.
    std::string text(shell::CutAtCharacter(dialog.Find(kInputField)->text, kInputResultBytes));
    bool numeric = request_.limit == kNumericInput;
    // A numeric limit is -1 and must not reach CheckInputText, where non-empty text would always
    // be too long. An empty number passes here and reads as 0 in InputNumberValue.
    const char* refusal = numeric ? (CheckNumber(text) ? nullptr : "数値を入力してください。")
                                  : CheckInputText(text, request_.limit, request_.fullWidthOnly);
    if (refusal) {
      state.platform->ShowMessageBox(shell::Sjis(numeric ? "数値入力" : "文字列入力"),
                                     shell::Sjis(refusal));
      return false;
    }
    result = std::move(text);
    return true;
  }

  bool CloseBox(EngineState& /*state*/, shell::Dialog& /*dialog*/) override {
    if (request_.defaultText.empty()) return false;
    // The default is returned without the checks in Pressed, and whatever was typed in the field
    // is dropped.
    result = std::string(shell::CutAtCharacter(request_.defaultText, kInputResultBytes));
    return true;
  }

  std::string result;

 private:
  static bool CheckNumber(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      bool digit = text[i] >= '0' && text[i] <= '9';
      if (!digit && !(i == 0 && text[i] == '-')) return false;
    }
    return true;
  }

  // Held by reference, so the request must outlive the behaviour.
  const InputRequest& request_;
};

}  // namespace

bool HasSingleByteCharacter(std::string_view sjis) {
  // Characters before the first single-byte one take two bytes each, so that one sits at an even
  // index and stepping by two cannot miss it.
  for (size_t i = 0; i < sjis.size(); i += 2) {
    if (!shell::IsSjisLeadByte(static_cast<unsigned char>(sjis[i]))) return true;
  }
  return false;
}

const char* CheckInputText(std::string_view sjis, int32_t limit, bool full_width_only) {
  if (sjis.empty()) return "文字列を入力してください。";
  if (static_cast<int64_t>(sjis.size()) > limit) return "文字列が長すぎます。";
  if (full_width_only && HasSingleByteCharacter(sjis)) return "全て全角文字で入力してください。";
  return nullptr;
}

int32_t InputNumberValue(std::string_view text) {
  bool negative = !text.empty() && text[0] == '-';
  // Unsigned arithmetic makes the wrap-around well defined: "4294967295" comes out as -1. The
  // digits are not checked here, so the text must already have passed the number check.
  uint32_t value = 0;
  for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::string RunInputDialog(EngineState& state, const InputRequest& request) {
  bool numeric = request.limit == kNumericInput;
  shell::Dialog dialog;
  dialog.resource = "IDD_DIALOG";
  dialog.title = shell::Sjis(numeric ? "数値入力" : "文字列入力");
  shell::DialogControl& button =
      AddControl(dialog, kDecideButton, shell::ControlKind::Button, shell::Sjis("決定"));
  button.isDefault = true;
  shell::DialogControl& field = AddControl(dialog, kInputField, shell::ControlKind::Edit);
  // Typing stops at the limit and at the result's 255 bytes, never inside
  // a character; a longer default stays as given and is refused on "決定".
  int32_t typing_limit = numeric ? static_cast<int32_t>(kInputResultBytes)
                                 : std::clamp<int32_t>(request.limit, 0, kInputResultBytes);
  field.byteLimit = static_cast<size_t>(typing_limit);
  field.text = std::string(shell::CutAtCharacter(request.defaultText, kInputResultBytes));
  field.caret = field.text.size();
  AddControl(dialog, kPromptLabel, shell::ControlKind::Label, request.prompt);
  if (request.sizes) {
    const std::array<int32_t, 4>& s = *request.sizes;
    dialog.width = s[0];
    dialog.height = s[1];
    // Looked up again: adding the label may have moved the field.
    dialog.Find(kInputField)->width = s[2];
    dialog.Find(kInputField)->height = s[3];
  }
  dialog.focus = kInputField;
  InputBehaviour behaviour(request);
  RunModalDialog(state, dialog, behaviour);
  return behaviour.result;
}

}  // namespace tarv
