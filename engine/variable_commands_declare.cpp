// dim, intlimit, numalias, stralias: declarations of the definition block.
#include <string>

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/variable_commands_args.h"
#include "engine/variable_commands_families.h"

namespace tarv {
namespace {

// Handlers for the script's declaration commands. Each reads its arguments from left to right at
// the script position, checks them, and only then changes state.values: arrays are appended as
// whole records, aliases go into parallel name and value lists, and limits go into tables indexed
// by variable number. DeclarationCommands hands out the table that ties the script words to these
// handlers.
constexpr size_t kMaxAliases = 10000;
constexpr size_t kMaxArrays = 4096;
// Bounds an array's storage (64 MiB) so that a mistyped bound fails clearly.
constexpr int64_t kMaxArrayElements = int64_t{1} << 24;

// dim ?n[b1][b2]...: indexes of each dimension run from 0 to its bound.
void CommandDim(EngineState& state) {
  SkipBlanks(state);
  if (PeekByte(state) != '?') ScriptError(state, "エラー", "Dim文の第一引数は~数字です。");
  ++state.script.position;
  ArrayRecord record;
  record.arrayNumber = ReadNumberValue(state);
  SkipBlanks(state);
  // Starts at 1, so a dim without brackets declares an array of one element.
  int64_t total = 1;
  while (PeekByte(state) == '[') {
    ++state.script.position;
    int32_t bound = EvaluateExpression(state);
    SkipBlanks(state);
    if (PeekByte(state) != ']') ScriptError(state, "エラー", "配列変数指定が間違っています。");
    ++state.script.position;
    // Must come before the store into bounds below, so that dimensionCount never passes
    // kMaxArrayDimensions.
    if (record.dimensionCount >= kMaxArrayDimensions) {
      ScriptError(state, "エラー", "配列の次元は20までです。");
    }
    if (bound < 0) {
      ScriptError(state, "エラー", "配列の添字の最大値%dが負の数です。", std::to_string(bound));
    }
    // The element count is the product of bound + 1: ?1[2][3] has 3 * 4 = 12 elements. Checking
    // the total after every factor keeps it at 2^24 or less before the next one, so the 64-bit
    // product cannot overflow.
    total *= int64_t{bound} + 1;
    if (total > kMaxArrayElements) {
      ScriptError(state, "エラー", "配列が大きすぎます（要素は%d個まで）。",
                  std::to_string(kMaxArrayElements));
    }
    record.bounds[record.dimensionCount++] = bound;
  }
  // The record stays local until the last line, so an error up to here leaves the array list as it
  // was.
  if (FindArray(state, record.arrayNumber)) {
    ScriptError(state, "エラー", "配列変数の二重宣言です。");
  }
  if (state.values.arrays.size() >= kMaxArrays) {
    ScriptError(state, "エラー", "配列変数が多すぎます。");
  }
  record.total = static_cast<int32_t>(total);
  record.data.assign(static_cast<size_t>(total), 0);
  state.values.arrays.push_back(std::move(record));
}

// intlimit n, low, high: a high of -1 removes the limits.
void CommandIntlimit(EngineState& state) {
  int32_t n = ReadVariableNumber(state);
  ExpectComma(state);
  int32_t low = EvaluateExpression(state);
  ExpectComma(state);
  int32_t high = EvaluateExpression(state);
  ValueState& v = state.values;
  v.lowerLimit[n] = low;
  v.upperLimit[n] = high;
  // anyLimit tells whether some upper limit differs from -1. Setting a limit turns it on at once,
  // but removing one needs the scan: with variables 3 and 7 limited, freeing 3 must leave it true
  // because of 7.
  if (high != -1) {
    v.anyLimit = true;
  } else if (v.anyLimit) {
    v.anyLimit = false;
    for (int32_t limit : v.upperLimit) v.anyLimit = v.anyLimit || limit != -1;
  }
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
  for (const std::string& n : names) {
    if (n == name) return true;
  }
  return false;
}

// Reads the name of a new alias and the comma behind it; a full table and a
// name defined before are script errors with the family's texts.
void ReadNewAliasName(EngineState& state, const std::vector<std::string>& names,
                      std::string_view too_many_utf8, std::string_view duplicate_utf8,
                      Token& name) {
  if (names.size() >= kMaxAliases) ScriptError(state, "エラー", too_many_utf8);
  ReadToken(state, name);
  // Only the list passed in is searched, so this check does not stop a number alias and a string
  // alias from sharing a name.
  if (Contains(names, name.View())) ScriptError(state, "エラー", duplicate_utf8, name.View());
  ExpectComma(state);
}

void CommandNumalias(EngineState& state) {
  ValueState& v = state.values;
  Token name;
  ReadNewAliasName(state, v.numAliasNames, "数字エイリアスが多すぎます。",
                   "数字エイリアス%sが二重定義されています。", name);
  int32_t value = EvaluateExpression(state);
  // Both lists grow together, after the value has been read. An error in the expression then
  // cannot leave a name without a value, and entry i of one list always belongs to entry i of the
  // other.
  v.numAliasNames.emplace_back(name.View());
  v.numAliasValues.push_back(value);
}

void CommandStralias(EngineState& state) {
  ValueState& v = state.values;
  Token name;
  ReadNewAliasName(state, v.strAliasNames, "文字列エイリアスが多すぎます。",
                   "文字列エイリアス%sが二重定義されています。", name);
  std::string text;
  ReadStringExpression(state, text);
  v.strAliasNames.emplace_back(name.View());
  v.strAliasValues.push_back(std::move(text));
}

}  // namespace

std::span<const CommandBinding> DeclarationCommands() {
  // Static because the returned span only points at the table and outlives the call.
  static constexpr CommandBinding kCommands[] = {
      {"dim", CommandDim},
      {"intlimit", CommandIntlimit},
      {"numalias", CommandNumalias},
      {"stralias", CommandStralias},
  };
  return kCommands;
}

}  // namespace tarv
