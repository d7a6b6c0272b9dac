/*
 * Edits dialog data without drawing it: finds and adds controls, and changes the text and caret of
 * edit fields. The editing functions split the Shift-JIS text into character starts, snap the
 * caret to one of them and work from start to start, so a two-byte character is inserted, passed
 * or removed whole. A typed lead byte waits in pendingLead until TypeFieldByte gets the next byte;
 * the other editing functions clear it.
 */
#include "shell/dialog/dialog_model.h"

#include "shell/platform/encoding.h"

namespace tarv::shell {
namespace {

// Byte offsets of the character starts of `text` (the end included).
std::vector<size_t> CharacterStarts(std::string_view text) {
  std::vector<size_t> starts;
  size_t i = 0;
  while (i < text.size()) {
    starts.push_back(i);
    // The scan has to begin at the front, because a trail byte can look like a lead byte or an
    // ASCII character. Bytes 82 A0 41 give starts 0, 2 and 3. A lead byte at the very end counts
    // as one byte.
    bool pair = IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    i += pair ? 2 : 1;
  }
  starts.push_back(text.size());
  return starts;
}

// The index of the character start at or before `offset`.
size_t StartIndex(const std::vector<size_t>& starts, size_t offset) {
  size_t index = 0;
  while (index + 1 < starts.size() && starts[index + 1] <= offset) ++index;
  return index;
}

bool InsertAtCaret(DialogControl& field, std::string_view bytes) {
  // The limit counts bytes, so with one byte left a two-byte character is refused whole.
  if (field.text.size() + bytes.size() > field.byteLimit) return false;
  // The text may have become shorter than the caret offset, and std::string::insert throws on a
  // position past the end.
  if (field.caret > field.text.size()) field.caret = field.text.size();
  field.text.insert(field.caret, bytes);
  field.caret += bytes.size();
  return true;
}

}  // namespace

DialogControl* Dialog::Find(int32_t id) {
  for (DialogControl& c : controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

const DialogControl* Dialog::Find(int32_t id) const {
  return const_cast<Dialog*>(this)->Find(id);
}

DialogControl* Dialog::FocusedField() {
  // 0 means no focus and is also the default id of a control, so it must not be looked up.
  DialogControl* c = focus ? Find(focus) : nullptr;
  return c && c->kind == ControlKind::Edit && c->enabled ? c : nullptr;
}

const DialogControl* Dialog::FocusedField() const {
  return const_cast<Dialog*>(this)->FocusedField();
}

DialogControl& AddControl(Dialog& dialog, int32_t id, ControlKind kind, std::string_view text) {
  // The next call may move the vector's elements, so the returned reference must not be kept
  // across it.
  DialogControl& c = dialog.controls.emplace_back();
  c.id = id;
  c.kind = kind;
  c.text = std::string(text);
  return c;
}

bool TypeFieldByte(DialogControl& field, uint8_t byte) {
  if (field.pendingLead) {
    char pair[2] = {static_cast<char>(field.pendingLead), static_cast<char>(byte)};
    // Cleared before the checks, so a refused pair leaves nothing behind: 82 followed by 31 drops
    // both bytes.
    field.pendingLead = 0;
    if (byte < 0x40 || byte == 0x7F) return false;  // not a trail byte: drop the pair
    return InsertAtCaret(field, std::string_view(pair, 2));
  }
  if (IsSjisLeadByte(byte)) {
    field.pendingLead = byte;
    return false;
  }
  if (byte < 0x20 || byte == 0x7F) return false;
  char single = static_cast<char>(byte);
  return InsertAtCaret(field, std::string_view(&single, 1));
}

bool EraseBeforeCaret(DialogControl& field) {
  field.pendingLead = 0;
  std::vector<size_t> starts = CharacterStarts(field.text);
  size_t at = StartIndex(starts, field.caret);
  if (at == 0) return false;
  size_t from = starts[at - 1];
  field.text.erase(from, starts[at] - from);
  field.caret = from;
  return true;
}

bool EraseAfterCaret(DialogControl& field) {
  field.pendingLead = 0;
  std::vector<size_t> starts = CharacterStarts(field.text);
  size_t at = StartIndex(starts, field.caret);
  // The last start is the end of the text, so there is no character to delete after it.
  if (at + 1 >= starts.size()) return false;
  field.text.erase(starts[at], starts[at + 1] - starts[at]);
  field.caret = starts[at];
  return true;
}

void MoveCaret(DialogControl& field, int32_t characters) {
  field.pendingLead = 0;
  std::vector<size_t> starts = CharacterStarts(field.text);
  // The signed 64-bit sum can fall below zero or pass the end without wrapping; the two tests
  // below then clamp it.
  int64_t at = static_cast<int64_t>(StartIndex(starts, field.caret)) + characters;
  if (at < 0) at = 0;
  if (at >= static_cast<int64_t>(starts.size())) at = static_cast<int64_t>(starts.size()) - 1;
  field.caret = starts[static_cast<size_t>(at)];
}

void MoveCaretToEnd(DialogControl& field, bool end) {
  field.pendingLead = 0;
  field.caret = end ? field.text.size() : 0;
}

std::string_view CutAtCharacter(std::string_view sjis, size_t limit) {
  if (sjis.size() <= limit) return sjis;
  std::vector<size_t> starts = CharacterStarts(sjis);
  // Bytes 82 A0 82 A2 with limit 3 have starts 0, 2 and 4, so two bytes remain. The result points
  // into `sjis`, whose storage must outlive it.
  return sjis.substr(0, starts[StartIndex(starts, limit)]);
}

std::string TypedTextToSjis(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length, and substr shortens a sequence cut off at the end.
    // Converting one character at a time means that a failure loses that character alone.
    size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
    std::string one;
    if (Utf8ToCp932(utf8.substr(i, length), one)) out += one;
    i += length;
  }
  return out;
}

void SetFieldText(DialogControl& field, std::string_view sjis) {
  // The copy is complete before the assignment, so `sjis` may point into this field's own text.
  field.text = std::string(CutAtCharacter(sjis, field.byteLimit));
  field.caret = field.text.size();
  field.pendingLead = 0;
}

}  // namespace tarv::shell
