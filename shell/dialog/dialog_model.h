// The engine's dialogs as plain data: controls keyed by their resource
// numbers with their values, independent of the backend that draws them.
// The engine changes a dialog through these functions only; backends draw
// what a Dialog holds and report what the player did as Dialog messages
// (a control set to a value, a button pressed, the close box).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/platform/pixel_buffer.h"

namespace tarv::shell {

enum class ControlKind : uint8_t {
  Label,           // static text
  Button,          // a push button; the default button answers Enter
  Edit,            // a single-line edit field
  Slider,          // a horizontal trackbar
  VerticalSlider,  // a vertical trackbar: `minimum` at the top
  DropList,        // a drop-down list: `value` is the chosen item
  ListBox,         // a list box: `value` is the chosen item
  CheckBox,        // `value` 0 or 1
  LogView,         // a read-only multi-line text
};

struct DialogControl {
  int32_t id = 0;
  ControlKind kind = ControlKind::Label;
  std::string text;  // Shift-JIS: caption, field text or log text
  int32_t value = 0;
  int32_t minimum = 0, maximum = 0;  // sliders
  std::vector<std::string> items;    // lists (Shift-JIS)
  bool enabled = true;
  bool isDefault = false;         // the button Enter presses
  int32_t width = 0, height = 0;  // size in points (0: the backend's choice)
  // Edit fields: the most bytes typing may leave in the field, the caret
  // (a byte offset at a character boundary) and a lead byte typed without
  // its trail byte yet.
  size_t byteLimit = 255;
  size_t caret = 0;
  uint8_t pendingLead = 0;
};

struct Dialog {
  std::string resource;  // "IDD_VOLUMEDLG", ...
  std::string title;     // Shift-JIS
  std::vector<DialogControl> controls;
  int32_t focus = 0;  // the control with the keyboard focus; 0: none
  // Size in points (0: the backend's choice).
  int32_t width = 0, height = 0;
  // A field inside the game screen (`textfield`): drawn without a frame at
  // `area` (screen pixels, right and bottom exclusive) with glyphs of
  // `fontWidth` x `fontHeight` pixels.
  bool embedded = false;
  Rect area;
  int32_t fontWidth = 0, fontHeight = 0;
  int32_t revision = 0;  // grows with every change, so views know to redraw

  DialogControl* Find(int32_t id);
  const DialogControl* Find(int32_t id) const;
  // The edit field with the focus, or null.
  const DialogControl* FocusedField() const;
  DialogControl* FocusedField();
};

// Adds a control and returns it.
DialogControl& AddControl(Dialog& dialog, int32_t id, ControlKind kind, std::string_view text = {});

// Edit fields. Text counts Shift-JIS bytes; a character is never split.
// Types one byte of Shift-JIS text at the caret: a lead byte waits for its
// trail byte; a character that would take the field past its limit, and
// control bytes, are refused. True when the text changed.
bool TypeFieldByte(DialogControl& field, uint8_t byte);
// Backspace: the character before the caret goes; Delete: the one after it.
bool EraseBeforeCaret(DialogControl& field);
bool EraseAfterCaret(DialogControl& field);
// Moves the caret by whole characters (negative: to the left), or to an end.
void MoveCaret(DialogControl& field, int32_t characters);
void MoveCaretToEnd(DialogControl& field, bool end);
// Replaces the field's text, cut to its limit at a character boundary; the
// caret goes to the end.
void SetFieldText(DialogControl& field, std::string_view sjis);
// Typed text (UTF-8) as Shift-JIS; characters with no Shift-JIS form are
// left out.
std::string TypedTextToSjis(std::string_view utf8);
// `text` cut to at most `limit` bytes without splitting a character.
std::string_view CutAtCharacter(std::string_view sjis, size_t limit);

}  // namespace tarv::shell
