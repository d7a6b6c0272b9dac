// The conditions of if and notif: comparisons of numbers or strings, and
// the file-log and label-log checks, joined by "&&".
#include <string>

#include "engine/labels.h"
#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "persist/logs.h"

namespace tarv {
namespace {

enum class Relation : uint8_t { Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual };

[[noreturn]] void BadCondition(EngineState& state) {
  ScriptError(state, "エラー", "if条件式が間違っています。");
}

// fchk "file" or lchk *label, the first letter already seen.
bool EvaluateLogCheck(EngineState& state, bool file_check) {
  Token name;
  ReadToken(state, name);
  // The caller has seen only one letter. The whole token is compared here, so another word
  // starting with "f" or "l" is an error.
  if (name.View() != (file_check ? "fchk" : "lchk")) BadCondition(state);
  // Tested before the argument is read, so in definition mode neither log is consulted.
  if (state.script.definitionMode) {
    ScriptError(state, "エラー",
                file_check ? "fchk条件式は、定義ブロックでは使えません。"
                           : "lchk条件式は、定義ブロックでは使えません。");
  }
  std::string value;
  if (file_check) {
    ReadStringExpression(state, value);
    return FileLogged(state, value);
  }
  ReadLabelName(state, value);
  return LabelLogged(state, value);
}

// Reads the relation at the position; false when a "!" stands alone there,
// which makes the comparison false without reading further.
bool ReadRelation(EngineState& state, Relation& relation) {
  SkipBlanks(state);
  const char* p = ScriptAt(state);
  int32_t length = 1;
  switch (p[0]) {
    case '=':
      relation = Relation::Equal;
      // "=" and "==" mean the same; the length only decides how far the position moves.
      if (p[1] == '=') length = 2;
      break;
    case '>':
      relation = p[1] == '=' ? Relation::GreaterOrEqual : Relation::Greater;
      if (p[1] == '=') length = 2;
      break;
    case '<':
      if (p[1] == '=') {
        relation = Relation::LessOrEqual;
        length = 2;
      } else if (p[1] == '>') {
        relation = Relation::NotEqual;
        length = 2;
      } else {
        relation = Relation::Less;
      }
      break;
    case '!':
      // The position stays on the "!", because only the end of the function moves it.
      if (p[1] != '=') return false;
      relation = Relation::NotEqual;
      length = 2;
      break;
    default:
      BadCondition(state);
  }
  state.script.position += length;
  return true;
}

// Only the sign of order counts: negative when left is smaller, 0 when equal, positive when left
// is greater. Strings and numbers can therefore share this one table.
bool Holds(Relation relation, int order) {
  switch (relation) {
    case Relation::Equal:
      return order == 0;
    case Relation::NotEqual:
      return order != 0;
    case Relation::Greater:
      return order > 0;
    case Relation::GreaterOrEqual:
      return order >= 0;
    case Relation::Less:
      return order < 0;
    case Relation::LessOrEqual:
      return order <= 0;
  }
  return false;
}

}  // namespace

// The first byte alone picks the kind of comparison. A numeric alias that starts with "f" or "l"
// is therefore taken for a log check, and a string alias can stand only on the right, since a left
// side without a double quote or "$" is read as a number.
bool EvaluateComparison(EngineState& state) {
  SkipBlanks(state);
  unsigned char first = PeekByte(state);
  if (first == 'f') return EvaluateLogCheck(state, true);
  if (first == 'l') return EvaluateLogCheck(state, false);
  Relation relation;
  if (first == '"' || first == '$') {
    std::string left, right;
    ReadStringExpression(state, left);
    if (!ReadRelation(state, relation)) return false;
    ReadStringExpression(state, right);
    // Byte-wise, as unsigned bytes; a prefix orders before the longer text.
    int order = left.compare(right);
    return Holds(relation, order);
  }
  int32_t left = EvaluateExpression(state);
  // The right side is left unread in this case, so the position does not reach the end of the
  // comparison.
  if (!ReadRelation(state, relation)) return false;
  int32_t right = EvaluateExpression(state);
  // Compared rather than subtracted, because a difference such as -2147483648 - 1 does not fit in
  // 32 bits.
  return Holds(relation, left < right ? -1 : (left > right ? 1 : 0));
}

// A single "&" joins conditions just as "&&" does. When there is none, only blanks have been
// skipped and the position is on whatever follows the condition.
bool ConditionContinues(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != '&') return false;
  ++state.script.position;
  if (PeekByte(state) == '&') ++state.script.position;
  return true;
}

// Stops at the first false comparison. In "1==1 && 2==3 && 4==4" the third part is never read and
// the position stays before the second "&&", so a caller that gets false must skip the rest
// itself. After true the position is behind the whole condition.
bool EvaluateCondition(EngineState& state) {
  for (;;) {
    if (!EvaluateComparison(state)) return false;
    if (!ConditionContinues(state)) return true;
  }
}

}  // namespace tarv
