// itoa, itoa2, atoi, len, mid, split, splitnum.
#include <string>

#include "engine/script_error.h"
#include "engine/statement_reader.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "engine/variable_commands_families.h"
#include "shell/platform/encoding.h"

namespace tarv {
namespace {

void Itoa(EngineState& state, bool full_width) {
  int32_t v = ReadStringVariableArgument(state, "構文エラー", "itoaの第一引数は文字変数です。");
  ExpectComma(state);
  int32_t value = EvaluateExpression(state);
  std::string text;
  if (full_width) {
    AppendFullWidthNumber(text, value);
  } else {
    text = std::to_string(value);
  }
  state.values.strVars[v] = std::move(text);
}

void CommandItoa(EngineState& state) {
  Itoa(state, false);
}
void CommandItoa2(EngineState& state) {
  Itoa(state, true);
}

void CommandAtoi(EngineState& state) {
  int32_t v = ReadNumericVariableArgument(state, "構文エラー", "atoiの第一引数は数字変数です。");
  ExpectComma(state);
  std::string text;
  ReadStringExpression(state, text);
  state.values.numVars[v] = LeadingDecimal(text);
}

void CommandLen(EngineState& state) {
  int32_t v = ReadNumericVariableArgument(state, "構文エラー", "lenの第一引数は数字変数です。");
  ExpectComma(state);
  std::string text;
  ReadStringExpression(state, text);
  state.values.numVars[v] = static_cast<int32_t>(text.size());
}

// mid $v, text, start, count: bytes, not characters. A start beyond the
// text, a negative start or a count below 1 gives the empty text.
void CommandMid(EngineState& state) {
  int32_t v = ReadStringVariableArgument(state, "構文エラー", "midの第一引数は文字変数です。");
  ExpectComma(state);
  std::string text;
  ReadStringExpression(state, text);
  ExpectComma(state);
  int32_t start = EvaluateExpression(state);
  ExpectComma(state);
  int32_t count = EvaluateExpression(state);
  std::string part;
  if (start >= 0 && count > 0 && static_cast<size_t>(start) < text.size()) {
    part = text.substr(static_cast<size_t>(start), static_cast<size_t>(count));
  }
  state.values.strVars[v] = std::move(part);
}

// The field from `pos` up to the next `separator` (a two-byte character
// never matches it) or the end; steps `pos` over the separator.
std::string_view NextField(std::string_view text, size_t& pos, char separator) {
  size_t start = pos;
  while (pos < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[pos]);
    if (shell::IsSjisLeadByte(c) && pos + 1 < text.size()) {
      pos += 2;
      continue;
    }
    if (text[pos] == separator) break;
    ++pos;
  }
  std::string_view field = text.substr(start, pos - start);
  if (pos < text.size()) ++pos;
  return field;
}

// Shared body of split and splitnum: the text and separator are read; this
// reads the targets and fills them field by field.
void FillSplitTargets(EngineState& state, const std::string& text, char separator) {
  size_t pos = 0;
  for (;;) {
    SkipBlanks(state);
    unsigned char kind = PeekByte(state);
    if (kind != '$' && kind != '%') {
      ScriptError(state, "エラー",
                  "splitに指定できるのは数字変数か文字変数です（配列は現在のところ不可）");
    }
    ++state.script.position;
    int32_t n = ReadVariableNumber(state);
    std::string_view field = NextField(text, pos, separator);
    if (kind == '$') {
      state.values.strVars[n] = std::string(field);
    } else {
      state.values.numVars[n] = LeadingDecimal(field);
    }
    SkipBlanks(state);
    if (PeekByte(state) != ',') return;
    ++state.script.position;
  }
}

void Split(EngineState& state, bool with_count) {
  std::string text, separator;
  ReadStringExpression(state, text);
  ExpectComma(state);
  ReadStringExpression(state, separator);
  if (separator.size() != 1) ScriptError(state, "エラー", "splitの分割文字は一文字です");
  ExpectComma(state);
  if (with_count) {
    // splitnum's count is read and has no effect on the result.
    (void)EvaluateExpression(state);
    ExpectComma(state);
  }
  FillSplitTargets(state, text, separator[0]);
}

void CommandSplit(EngineState& state) {
  Split(state, false);
}
void CommandSplitnum(EngineState& state) {
  Split(state, true);
}

}  // namespace

std::span<const CommandBinding> StringCommands() {
  static constexpr CommandBinding kCommands[] = {
      {"atoi", CommandAtoi},         {"itoa", CommandItoa}, {"itoa2", CommandItoa2},
      {"len", CommandLen},           {"mid", CommandMid},   {"split", CommandSplit},
      {"splitnum", CommandSplitnum},
  };
  return kCommands;
}

}  // namespace tarv
