// Jumps, subroutine calls and returns: goto, gosub, return, noreturn,
// jumpf, jumpb, skip, tablegoto.
#include <string>

#include "engine/call_stack.h"
#include "engine/control_flow_families.h"
#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "shell/platform/encoding.h"
#include "text/text_display.h"

namespace tarv {
namespace {

constexpr char kJumpMark = '~';

void CommandGoto(EngineState& state) {
  std::string label;
  ReadLabelName(state, label);
  JumpToLabel(state, label);
}

void CommandGosub(EngineState& state) {
  if (state.control.callStack.depth >= CallStack::kCapacity) {
    ScriptError(state, "スタックエラー", "gosub文のせいでスタックが溢れました。");
  }
  std::string label;
  ReadLabelName(state, label);
  PushReturnFrame(state, state.script.position, "gosub文のせいでスタックが溢れました。");
  JumpToLabel(state, label);
}

void CommandReturn(EngineState& state) {
  CallStack& stack = state.control.callStack;
  if (stack.depth == 0) {
    ScriptError(state, "スタックエラー", "returnとgosub文が正しく対応していません。");
  }
  SkipBlanks(state);
  unsigned char c = PeekByte(state);
  if (c != '\n' && c != ':' && c != ';') {
    // return *label: the frame is dropped, whatever it holds.
    std::string label;
    ReadLabelName(state, label);
    --stack.depth;
    JumpToLabel(state, label);
    return;
  }
  int32_t offset = stack.entries[stack.depth - 1];
  if (offset < 0) {
    ScriptError(state, "スタックエラー",
                "おそらくfor文中からreturnしています。for文中からreturnでループの外に出ないようにし"
                "てください。");
  }
  offset = TopReturnOffset(state, "returnとgosub文が正しく対応していません。");
  --stack.depth;
  state.script.position = offset;
  if (state.control.inRightClickRoutine) {
    // Back from the right-click routine: the interrupted click wait ("@" or
    // "\\") resumes. Entered from anything else (a selection), there is no
    // wait to resume.
    state.control.inRightClickRoutine = 0;
    int32_t kind = state.control.interruptedWaitKind;
    if (kind == 0 || kind == 1) DrawTextLine(state, kind == 1 ? "\\" : "@", 0);
  }
}

void CommandNoreturn(EngineState& state) {
  CallStack& stack = state.control.callStack;
  if (stack.depth == 0) {
    ScriptError(state, "スタックエラー", "noreturnとgosub文が正しく対応していません。");
  }
  --stack.depth;
}

// The jump marks are looked for between characters only: the second byte of
// a two-byte character may be the same byte as "~" and is no mark.
void CommandJumpf(EngineState& state) {
  const std::string& text = state.script.buffer.text;
  int32_t p = state.script.position;
  for (;;) {
    unsigned char c = static_cast<unsigned char>(text[p]);
    if (c == 0) ScriptError(state, "エラー", "jumpf命令が~を見つけられませんでした。");
    if (c == kJumpMark) break;
    p += shell::IsSjisLeadByte(c) && text[p + 1] != 0 ? 2 : 1;
  }
  state.script.position = p + 1;
}

// The last mark in [line_start, end), or -1.
int32_t LastMarkInLine(const std::string& text, int32_t line_start, int32_t end) {
  int32_t found = -1;
  for (int32_t p = line_start; p < end;) {
    unsigned char c = static_cast<unsigned char>(text[p]);
    if (c == kJumpMark) found = p;
    p += shell::IsSjisLeadByte(c) ? 2 : 1;
  }
  return found;
}

void CommandJumpb(EngineState& state) {
  const std::string& text = state.script.buffer.text;
  // Line by line backwards; a line feed is never part of a two-byte
  // character, so every line starts between characters.
  int32_t end = state.script.position;
  while (end > 0) {
    int32_t line_start = end;
    while (line_start > 0 && text[line_start - 1] != '\n') --line_start;
    int32_t mark = LastMarkInLine(text, line_start, end);
    if (mark >= 0) {
      state.script.position = mark + 1;
      return;
    }
    end = line_start - 1;  // behind the previous line, before its line feed
  }
  ScriptError(state, "エラー", "jumpb命令が~を見つけられませんでした。");
}

[[noreturn]] void SkipOutOfScript(EngineState& state) {
  ScriptError(state, "構文エラー", "SKIPがスクリプトの範囲を飛び出しました。");
}

void CommandSkip(EngineState& state) {
  int64_t n = EvaluateExpression(state);
  const std::string& text = state.script.buffer.text;
  int32_t p = state.script.position;
  if (n > 0) {
    for (int64_t i = 0; i < n; ++i) {
      while (text[p] != '\n') {
        if (text[p] == 0) SkipOutOfScript(state);
        ++p;
      }
      ++p;
    }
  } else if (n < 0) {
    // To the line feed that ends the line |n| + 1 lines up, then behind it.
    if (text[p] == '\n') --p;
    for (int64_t i = 0; i < 1 - n; ++i) {
      while (p >= 0 && text[p] != '\n') --p;
      if (p < 0) SkipOutOfScript(state);
      --p;
    }
    ++p;
  }
  state.script.position = p;
}

void CommandTablegoto(EngineState& state) {
  int32_t n = EvaluateExpression(state);
  ExpectComma(state);
  std::string label;
  for (int32_t i = 0; i < n; ++i) {
    ReadLabelName(state, label);
    ExpectComma(state);
  }
  ReadLabelName(state, label);
  JumpToLabel(state, label);
}

}  // namespace

std::span<const CommandBinding> JumpCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"goto", CommandGoto},         {"gosub", CommandGosub},         {"return", CommandReturn},
      {"noreturn", CommandNoreturn}, {"jumpf", CommandJumpf},         {"jumpb", CommandJumpb},
      {"skip", CommandSkip},         {"tablegoto", CommandTablegoto},
  };
  return kCommands;
}

}  // namespace tarv
