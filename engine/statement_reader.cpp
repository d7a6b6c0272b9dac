/*
 * Runs the script one statement at a time, choosing by the first byte at the position whether it
 * is a label, a remark, a command or text to show. RunStatements drives the loop: command names go
 * through ReadToken to DispatchCommand, while other text is assembled in a reused buffer and
 * drawn. These steps share one script position, and a jump just changes it, so the next turn
 * carries on from there. A text line may first detour through the pretext routine, with a return
 * frame to bring it back.
 */
#include "engine/statement_reader.h"

#include "engine/call_stack.h"
#include "engine/command_registry.h"
#include "engine/labels.h"
#include "engine/run_control.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "persist/logs.h"
#include "persist/read_flags.h"
#include "persist/save_point.h"
#include "shell/dialog/debug_window.h"
#include "shell/platform/encoding.h"
#include "sound/voice_shortcuts.h"
#include "text/backlog.h"
#include "text/text_display.h"

namespace tarv {
namespace {

constexpr const char* kPretextOverflow = "gosub文のせいでスタックが溢れました。";

// The read-flag hook: stops skipping at the first statement not read before
// and marks this one read.
inline void MarkStatementRead(EngineState& state) {
  // The test must come before the mark: marked first, the statement would count as read and
  // skipping would not stop here. An empty vector means no read flags are kept.
  std::vector<uint8_t>& flags = state.persist.readFlags;
  if (flags.empty()) return;
  int32_t p = state.script.position;
  if (state.text.kidokumode && !PositionRead(flags, p)) state.text.skipMode = 0;
  MarkPositionRead(flags, p);
}

inline bool AtPageStart(const EngineState& state) {
  return state.text.cursorColumn == 0 && state.text.cursorLine == 0;
}

// A page clear asked for by texec2 happens before the next text.
void ClearPendingPage(EngineState& state) {
  state.control.pageClearPending = 0;
  state.text.cursorColumn = 0;
  state.text.cursorLine = 0;
  DropCurrentPage(state);
  ClearTextPage(state);
}

// Calls the pretextgosub routine; its return comes back to `return_offset`.
void CallPretextRoutine(EngineState& state, int32_t return_offset) {
  // The frame holds the start of the text line, so the return meets the same line again;
  // pretextDone, set below, then prevents a second call until AssembleText clears it.
  PushReturnFrame(state, return_offset, kPretextOverflow);
  SetPageTag(state, "");
  JumpToLabel(state, state.control.pretextgosubLabel);
  state.persist.savePointsEnabled = 0;
  state.script.pretextDone = 1;
}

// "[tag]text": the routine reads the tag with gettag.
void RunTaggedTextLine(EngineState& state) {
  ScriptState& s = state.script;
  if (state.control.pageClearPending) {
    ClearPendingPage(state);
    if (state.persist.savePointsEnabled) TakeSavePoint(state);
  }
  // With "[[tag]text" at offset 100 the position becomes 101, so the frame and the scan both start
  // from the inner bracket and the tag is "tag".
  if (PeekByte(state, 1) == '[') ++s.position;  // the doubled "[[" form
  int32_t bracket = s.position;
  const char* text = s.buffer.text.data();
  int32_t p = bracket + 1;
  std::string tag;
  while (text[p] != ']' && text[p] != 0) tag.push_back(text[p++]);
  PushReturnFrame(state, bracket, kPretextOverflow);
  SetPageTag(state, tag);
  JumpToLabel(state, state.control.pretextgosubLabel);
  state.persist.savePointsEnabled = 0;
  s.pretextDone = 1;
}

// A system reset that is pending once the drawing returns is carried out here, without waiting for
// the next command to reach DispatchCommand.
void DisplayText(EngineState& state, std::string& buffer) {
  DrawTextLine(state, buffer, 0);
  if (state.script.systemResetPending) ResetToStart(state);
}

// ">text" with english on: copied as it stands, padded to an even length.
void RunEnglishTextLine(EngineState& state, std::string& buffer) {
  ScriptState& s = state.script;
  const char* text = s.buffer.text.data();
  // Starts after the leading ">" or "[", which is not shown.
  int32_t p = s.position + 1;
  buffer.clear();
  while (text[p] != '\n' && text[p] != '\r' && text[p] != 0 && text[p] != '@' && text[p] != '\\') {
    buffer.push_back(text[p++]);
  }
  // The wait sign goes in after the padding, so "abc@" becomes "abc @". Text behind the sign is
  // left for the next statement.
  if (buffer.size() % 2 != 0) buffer.push_back(' ');
  if (text[p] == '@' || text[p] == '\\') buffer.push_back(text[p++]);
  s.position = p;
  DisplayText(state, buffer);
}

// Copies a text line into the buffer, expanding "$" and "%" references.
void AssembleText(EngineState& state, std::string& buffer) {
  ScriptState& s = state.script;
  if (s.definitionMode) {
    ScriptError(state, "定義ブロックエラー", "*defineブロックには、表示文はおけません。");
  }
  // Arms the pretext call again for the next line that starts a row of the script.
  s.pretextDone = 0;
  buffer.clear();
  bool brace = false;
  bool stops_at_wait = state.control.textgosubOn || s.pagetag;
  std::string expansion;
  for (;;) {
    const char* text = s.buffer.text.data();
    int32_t p = s.position;
    unsigned char c = static_cast<unsigned char>(text[p]);
    // Shift-JIS pairs are copied whole because a second byte may equal "@", "\", "{" or "}" and
    // must not be taken for one.
    if (shell::IsSjisLeadByte(c)) {
      buffer.push_back(static_cast<char>(c));
      if (text[p + 1] == 0) {
        s.position = p + 1;
        break;
      }
      buffer.push_back(text[p + 1]);
      s.position = p + 2;
      continue;
    }
    if (c == 0) break;
    // The braces themselves are copied too; between them "$", "%" and wait signs are plain text.
    if (c == '{') {
      brace = true;
    } else if (c == '}') {
      brace = false;
    } else if (c == '\n') {
      if (!s.pagetag) break;
      // With pagetag on, the text runs on over line feeds, so each row is filled with full-width
      // spaces instead. At a width of 20, 14 bytes are 7 characters and get 13 spaces; a full row
      // gets none. The width test avoids a division by zero.
      int32_t width = state.text.lineWidthChars;
      if (width > 0) {
        while ((buffer.size() / 2) % static_cast<size_t>(width) != 0) buffer += "\x81\x40";
      }
      s.position = p + 1;
      continue;
    } else if (!brace) {
      // Ends the piece just after the wait sign; what follows on the line becomes a statement of
      // its own.
      if ((c == '@' || c == '\\') && stops_at_wait) {
        buffer.push_back(static_cast<char>(c));
        s.position = p + 1;
        break;
      }
      if (c == '$') {
        ReadStringExpression(state, expansion);
        buffer += expansion;
        continue;
      }
      // A "%" two bytes after "!" belongs to a text command such as "!s%1" and is copied
      // unexpanded.
      if ((c == '%' || c == '?') && !(p >= 2 && text[p - 2] == '!')) {
        AppendFullWidthNumber(buffer, ReadNumberValue(state));
        continue;
      }
    }
    buffer.push_back(static_cast<char>(c));
    s.position = p + 1;
  }
  if (s.linepage) buffer.push_back('\\');
  if (s.linepage2) {
    bool last_lines = state.text.cursorLine >= int64_t{state.text.pageLines} - s.clickstrLines;
    buffer.push_back(last_lines ? '\\' : '@');
  }
}

// Text, a tagged line or the pretext call for a statement that is not a command.
void RunTextStatement(EngineState& state, std::string& buffer) {
  ScriptState& s = state.script;
  if (state.control.pageClearPending) {
    ClearPendingPage(state);
    if (!s.savePointTaken && state.persist.savePointsEnabled) TakeSavePoint(state);
  }
  // Only text at the very start of a script line triggers the call. The rest of a line after a
  // wait sign, or text behind blanks, has another byte before it and goes straight to
  // AssembleText.
  if (state.control.pretextgosubOn && !s.pretextDone) {
    int32_t p = s.position;
    char before = p > 0 ? s.buffer.text[p - 1] : '\n';
    if (p == 0 || before == '\n' || before == '\r') {
      if (!s.savePointTaken && !s.definitionMode && AtPageStart(state) &&
          state.persist.savePointsEnabled) {
        TakeSavePoint(state);
      }
      CallPretextRoutine(state, p);
      return;
    }
  }
  AssembleText(state, buffer);
  DisplayText(state, buffer);
}

// Rewrites "【...】" to "[[...]]" in the script text for zenkakko mode.
void RewriteFullWidthBrackets(EngineState& state) {
  // Each bracket is two bytes before and after, so the text keeps its length and stored offsets
  // such as labels, file ends and read flags stay valid.
  std::string& text = state.script.buffer.text;
  int32_t p = state.script.position;
  text[p] = '[';
  text[p + 1] = '[';
  for (int32_t q = p + 2; q + 1 < state.script.buffer.length; ++q) {
    unsigned char c = static_cast<unsigned char>(text[q]);
    if (c == 0x81 && static_cast<unsigned char>(text[q + 1]) == 0x7A) {
      text[q] = ']';
      text[q + 1] = ']';
      break;
    }
    // Steps over the second byte of a pair so that it is not mistaken for a first byte.
    if (shell::IsSjisLeadByte(c)) ++q;
  }
}

}  // namespace

// Builds Shift-JIS pairs, 0x82 0x4F being "0": -12 gives 81 7C 82 50 82 51. Negating as unsigned
// also handles the smallest int32, whose 10 digits just fill the array, and the do loop gives 0
// its one digit.
void AppendFullWidthNumber(std::string& out, int32_t value) {
  uint32_t magnitude = static_cast<uint32_t>(value);
  if (value < 0) {
    out += "\x81\x7C";
    magnitude = 0u - magnitude;
  }
  char digits[10];
  int n = 0;
  do {
    digits[n++] = static_cast<char>(magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  while (n > 0) {
    out.push_back('\x82');
    out.push_back(static_cast<char>(0x4F + digits[--n]));
  }
}

// User commands are tried before built-ins, so a script can replace a built-in and still reach it
// with a leading "_". Voice shortcuts come last, so a built-in starting with "v" wins over them.
void DispatchCommand(EngineState& state, std::string_view name) {
  if (state.script.systemResetPending) {
    ResetToStart(state);
    return;
  }
  if (state.dialogs.debug.open) TraceCommandLine(state, name);
  bool builtin_only = false;
  if (!name.empty() && name[0] == '_') {
    name.remove_prefix(1);
    builtin_only = true;
  }
  if (!builtin_only) {
    for (const std::string& user : state.control.userCommands) {
      if (user == name) {
        // Pushed before the jump because the jump moves the position, which now stands at the
        // command's arguments.
        PushReturnFrame(state, state.script.position, "defsub文のせいでスタックが溢れました。");
        JumpToLabel(state, name);
        return;
      }
    }
  }
  const ResolvedCommand* command = FindBuiltinCommand(name);
  // Outside the definition block a definition-only command counts as unknown and falls through to
  // the checks below.
  if (command && (!command->definitionOnly || state.script.definitionMode)) {
    if (!command->handler) {
      ScriptError(state, "命令エラー", "命令\"%s\"はまだ実装されていません。", name);
    }
    command->handler(state);
    return;
  }
  if (name.size() >= 2 && name[0] == 'd' && name[1] == 'v') {
    PlayVoiceShortcut(state, VoiceShortcut::EffectChannel, name.substr(2));
    return;
  }
  if (name.size() >= 2 && name[0] == 'm' && name[1] == 'v') {
    PlayVoiceShortcut(state, VoiceShortcut::Mp3, name.substr(2));
    return;
  }
  if (!name.empty() && name[0] == 'v') {
    PlayVoiceShortcut(state, VoiceShortcut::WaveChannel, name.substr(1));
    return;
  }
  ScriptError(state, "構文エラー", "不正な命令\"%s\"です。", name);
}

void RunStatements(EngineState& state, bool definition_mode) {
  ScriptState& s = state.script;
  s.definitionMode = definition_mode;
  if (definition_mode) {
    JumpToLabel(state, "define");
    ClearClickTrap(state);
    s.defineFinished = 0;
  }
  SkipBlanks(state);
  if (s.reloadRequested) return;

  std::string buffer;
  buffer.reserve(1024);
  Token token;
  for (;;) {
    // Resets and the trap hook come before the position is read, so the statement run is the one
    // they leave it at.
    if (s.resetRequested) {
      ResetToStart(state);
      s.resetRequested = 0;
    }
    TrapHook(state);
    s.savePointTaken = false;
    if (!definition_mode && AtPageStart(state) && state.persist.savePointsEnabled) {
      TakeSavePoint(state);
      s.savePointTaken = true;
    }
    MarkStatementRead(state);

    const char* text = s.buffer.text.data();
    unsigned char c = static_cast<unsigned char>(text[s.position]);
    switch (c) {
      case 0:
        ScriptError(state, "スクリプトエラー", "ファイルの終端に達しました。");
      case '\t':
      case '\n':
      case ' ':
      case ':':
      case '~':
        ++s.position;
        break;
      case '*': {
        std::string label;
        ReadLabelName(state, label);
        NoteLabelPassed(state, label);
        break;
      }
      case ';':
        while (text[s.position] != '\n' && text[s.position] != 0) ++s.position;
        break;
      // Without pretextgosub a "[" is handled like ">": an English line when english is on,
      // otherwise ordinary text.
      case '[':
        if (state.control.pretextgosubOn) {
          RunTaggedTextLine(state);
          break;
        }
        [[fallthrough]];
      case '>':
        if (s.english) {
          RunEnglishTextLine(state, buffer);
          break;
        }
        [[fallthrough]];
      default: {
        if (c == 0x81 && static_cast<unsigned char>(text[s.position + 1]) == 0x79 &&
            state.control.pretextgosubOn && s.zenkakko) {
          RewriteFullWidthBrackets(state);
          RunTaggedTextLine(state);  // steps over the first "[" of "[["
          break;
        }
        unsigned char lower = AsciiLower(c);
        // An ASCII letter or "_" starts a command; other bytes that get here, digits included,
        // start text.
        if ((lower >= 'a' && lower <= 'z') || lower == '_') {
          ReadToken(state, token);
          DispatchCommand(state, token.View());
          if (state.dialogs.debug.open) StepPause(state);
          if ((definition_mode && s.defineFinished) || s.quitRequested) return;
        } else {
          RunTextStatement(state, buffer);
        }
        break;
      }
    }
    // Each turn counts, even one that skips a blank: a budget of 3 ends after three turns. Values
    // of 0 and below are not counted down.
    if (s.statementBudget > 0 && --s.statementBudget == 0) s.quitRequested = 1;
    if (s.reloadRequested || s.quitRequested) return;
  }
}

// The table is static, so the returned span stays valid after the call.
std::span<const CommandBinding> ReaderCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"zenkakko", [](EngineState& state) { state.script.zenkakko = 1; }},
  };
  return kCommands;
}

}  // namespace tarv
