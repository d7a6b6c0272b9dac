// Routines called on text events and after loading: textgosub,
// pretextgosub, loadgosub; and what those routines use: gettag, texec,
// texec2.
#include <string>

#include "engine/call_stack.h"
#include "engine/control_flow_families.h"
#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "shell/platform/encoding.h"
#include "text/backlog.h"
#include "text/text_display.h"

namespace tarv {
namespace {

void CommandTextgosub(EngineState& state) {
  ReadLabelName(state, state.control.textgosubLabel);
  state.control.textgosubOn = 1;
}

void CommandPretextgosub(EngineState& state) {
  ReadLabelName(state, state.control.pretextgosubLabel);
  state.control.pretextgosubOn = 1;
}

void CommandLoadgosub(EngineState& state) {
  ReadLabelName(state, state.control.loadgosubLabel);
  state.control.loadgosubOn = 1;
}

// Reads the fields of the "[tag]" the pretext routine was called for. The
// tag is read at the return offset, which ends up behind the tag.
void CommandGettag(EngineState& state) {
  ScriptState& s = state.script;
  int32_t& return_offset =
      TopReturnOffset(state, "gettagに対応するサブルーチン呼び出しがありません。");
  const char* text = s.buffer.text.data();
  int32_t c = return_offset;
  bool fields_left = text[c] == '[';
  if (fields_left) ++c;
  auto skip_blanks_at_tag = [&] {
    while (IsBlank(static_cast<unsigned char>(text[c]))) ++c;
  };
  for (;;) {
    SkipBlanks(state);
    unsigned char target = PeekByte(state);
    if (target != '$' && target != '%')
      ScriptError(state, "エラー", "gettag指定が間違っています。");
    ++s.position;
    int32_t n = ReadVariableNumber(state);
    if (target == '$') {
      std::string& field = state.values.strVars[n];
      field.clear();
      if (fields_left) {
        skip_blanks_at_tag();
        while (text[c] != '/' && text[c] != ']' && text[c] != 0) {
          bool pair =
              shell::IsSjisLeadByte(static_cast<unsigned char>(text[c])) && text[c + 1] != 0;
          field.append(text + c, pair ? 2 : 1);
          c += pair ? 2 : 1;
        }
      }
    } else if (fields_left) {
      std::swap(s.position, c);
      int32_t value = ReadNumberValue(state);
      std::swap(s.position, c);
      state.values.numVars[n] = value;
    } else {
      // No tag, or its fields are used up.
      state.values.numVars[n] = 0;
    }
    SkipBlanks(state);
    if (PeekByte(state) != ',') break;
    ++s.position;
    if (fields_left) {
      // Over the field separator; the closing bracket ends the fields.
      skip_blanks_at_tag();
      char separator = text[c];
      if (separator != 0) ++c;
      skip_blanks_at_tag();
      if (separator == ']' || separator == 0) fields_left = false;
    }
  }
  while (text[c] == ']') ++c;
  return_offset = c;
}

// Finishes the wait the textgosub routine was called for; a page end is
// cleared at once (texec) or before the next text (texec2).
void FinishInterruptedWait(EngineState& state, bool clear_page_now) {
  ControlState& c = state.control;
  if (!c.inTextgosub) return;
  c.inTextgosub = 0;
  if (c.textgosubWaitKind == 0) {
    if (c.textgosubAtLineEnd && state.text.cursorColumn > 0) NewLine(state);
    return;
  }
  if (!clear_page_now) {
    c.pageClearPending = 1;
    return;
  }
  CommitPageToBacklog(state);
  ClearTextPage(state);
}

void CommandTexec(EngineState& state) {
  FinishInterruptedWait(state, true);
}
void CommandTexec2(EngineState& state) {
  FinishInterruptedWait(state, false);
}

}  // namespace

std::span<const CommandBinding> TextHookCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"textgosub", CommandTextgosub}, {"pretextgosub", CommandPretextgosub},
      {"loadgosub", CommandLoadgosub}, {"gettag", CommandGettag},
      {"texec", CommandTexec},         {"texec2", CommandTexec2},
  };
  return kCommands;
}

}  // namespace tarv
