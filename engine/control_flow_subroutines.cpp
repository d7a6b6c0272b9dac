// User commands and results: defsub, getparam, getret.
#include <string>

#include "engine/call_stack.h"
#include "engine/control_flow_families.h"
#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"

namespace tarv {
namespace {

// Takes one name per call and appends it to userCommands. A leading underscore is refused before
// the append, and since ScriptError does not return, a refused name never reaches the list.
void CommandDefsub(EngineState& state) {
  Token name;
  ReadToken(state, name);
  if (!name.Empty() && name.bytes[0] == '_') {
    ScriptError(state, "エラー", "defsubサブルーチンの一文字目に_は使えません。");
  }
  state.control.userCommands.emplace_back(name.View());
}

// Reading the caller's arguments while getparam's own list is read at the
// position: the two places are swapped around each argument, so that an
// error in an argument points at the caller's line.
class CallerArguments {
 public:
  // other_ starts as the caller's offset. Between Enter and Leave it holds the place in getparam's
  // own list instead, so the two calls must come in pairs and Offset is meaningful only after
  // Leave.
  CallerArguments(EngineState& state, int32_t caller) : state_(state), other_(caller) {}
  void Enter() { Swap(); }
  void Leave() { Swap(); }
  int32_t Offset() const { return other_; }

 private:
  void Swap() { std::swap(state_.script.position, other_); }
  EngineState& state_;
  int32_t other_;
};

[[noreturn]] void BadTarget(EngineState& state) {
  ScriptError(state, "エラー", "getparam指定が間違っています。");
}

// "%" number at the position (getparam's own list).
int32_t ReadTargetNumber(EngineState& state) {
  if (PeekByte(state) != '%') BadTarget(state);
  ++state.script.position;
  return ReadVariableNumber(state);
}

void CommandGetparam(EngineState& state) {
  ScriptState& s = state.script;
  // Held by reference: the loop works on the copy inside CallerArguments, and the call stack entry
  // changes only once the whole list has been read.
  int32_t& return_offset =
      TopReturnOffset(state, "getparamに対応するサブルーチン呼び出しがありません。");
  CallerArguments caller(state, return_offset);
  std::string text;
  for (;;) {
    SkipBlanks(state);
    unsigned char target = PeekByte(state);
    switch (target) {
      case '$': {
        ++s.position;
        // The target's number stands in getparam's list, so it is read before Enter; the argument
        // is read after it.
        int32_t n = ReadVariableNumber(state);
        caller.Enter();
        SkipBlanks(state);
        // A label can be passed as a string argument. The star is put back in front of the name,
        // so the variable receives the text "*name".
        if (PeekByte(state) == '*') {
          ReadLabelName(state, text);
          text.insert(text.begin(), '*');
        } else {
          ReadStringExpression(state, text);
        }
        caller.Leave();
        state.values.strVars[n] = text;
        break;
      }
      case '%': {
        // The "%" is still unread here, unlike the "$" above, because ReadTargetNumber checks for
        // it and steps over it itself.
        int32_t n = ReadTargetNumber(state);
        caller.Enter();
        int32_t value = EvaluateExpression(state);
        caller.Leave();
        state.values.numVars[n] = value;
        break;
      }
      case 'i':
      case 's': {
        // A reference: the number of the caller's variable.
        ++s.position;
        // With "i%5" as the target and "%12" as the caller's argument, variable 5 receives 12, the
        // number of the variable and not its content.
        int32_t n = ReadTargetNumber(state);
        caller.Enter();
        SkipBlanks(state);
        if (PeekByte(state) != (target == 'i' ? '%' : '$')) {
          ScriptError(state, "エラー",
                      target == 'i' ? "数字変数があるべきところで数字変数がありません"
                                    : "文字変数があるべきところで数字変数がありません");
        }
        ++s.position;
        int32_t referenced = ReadVariableNumber(state);
        caller.Leave();
        state.values.numVars[n] = referenced;
        break;
      }
      default:
        BadTarget(state);
    }
    SkipBlanks(state);
    // The target list decides how many arguments are read; each further target requires a comma on
    // the caller's side too.
    if (PeekByte(state) != ',') break;
    ++s.position;
    caller.Enter();
    ExpectComma(state);
    caller.Leave();
  }
  // The routine's return continues behind the arguments read.
  return_offset = caller.Offset();
}

// The kind of target picks the result: numeric variables and array elements take lastResult,
// string variables take lastResultText.
void CommandGetret(EngineState& state) {
  SkipBlanks(state);
  ControlState& c = state.control;
  switch (PeekByte(state)) {
    case '%': {
      ++state.script.position;
      int32_t n = ReadVariableNumber(state);
      state.values.numVars[n] = c.lastResult;
      ApplyIntLimits(state);
      return;
    }
    case '?':
      // The "?" is left unread for ReadArrayElement, which returns a reference that the result is
      // stored through.
      ReadArrayElement(state) = c.lastResult;
      return;
    case '$': {
      ++state.script.position;
      int32_t n = ReadVariableNumber(state);
      state.values.strVars[n] = c.lastResultText;
      return;
    }
    default:
      ScriptError(state, "構文エラー", "getretの第一引数は数字／文字変数／配列です。");
  }
}

}  // namespace

std::span<const CommandBinding> SubroutineCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"defsub", CommandDefsub},
      {"getparam", CommandGetparam},
      {"getret", CommandGetret},
  };
  return kCommands;
}

}  // namespace tarv
