// Array references and the per-variable limits.
#include <string>

#include "engine/script_error.h"
#include "engine/token.h"
#include "engine/values.h"
#include "engine/values_trace.h"

namespace tarv {
namespace {

[[noreturn]] void BadSubscripts(EngineState& state) {
  ScriptError(state, "エラー", "配列の添字指定が間違っています。");
}

}  // namespace

// Searches the list in order, so the first record with the number wins. The result is null when
// there is no such array, and the caller has to test for that before using it.
ArrayRecord* FindArray(EngineState& state, int32_t array_number) {
  for (ArrayRecord& a : state.values.arrays) {
    if (a.arrayNumber == array_number) return &a;
  }
  return nullptr;
}

// Returns a reference into the array's own data, so a caller can store through it as well as read.
// The reference holds only until that data is resized. dropped_indexes is how many trailing
// indexes the caller's form leaves out.
int32_t& ReadArrayElement(EngineState& state, int32_t dropped_indexes) {
  ScriptState& s = state.script;
  SkipBlanks(state);
  ++s.position;  // the "?"
  int32_t array_number = ReadNumberValue(state);
  SkipBlanks(state);
  std::array<int32_t, kMaxArrayDimensions> indexes{};
  int32_t count = 0;
  while (PeekByte(state) == '[') {
    ++s.position;
    int32_t index = EvaluateExpression(state);
    SkipBlanks(state);
    if (PeekByte(state) != ']') ScriptError(state, "エラー", "配列変数指定が間違っています。");
    ++s.position;
    // More indexes than any array can have: no array matches.
    if (count == kMaxArrayDimensions) BadSubscripts(state);
    indexes[count++] = index;
  }
  ArrayRecord* array = FindArray(state, array_number);
  // With two dimensions and dropped_indexes 1, exactly one index must be written.
  if (!array || count != array->dimensionCount - dropped_indexes) BadSubscripts(state);

  // Row-major: the last index varies fastest; a dropped index counts as 0.
  int64_t offset = 0;
  for (int32_t d = 0; d < array->dimensionCount; ++d) {
    int32_t index = d < count ? indexes[d] : 0;
    int32_t bound = array->bounds[d];
    // A bound is the largest index allowed, not a size, so the dimension holds bound + 1 elements.
    if (index < 0 || index > bound) {
      ScriptError(state, "エラー",
                  "配列の添字が宣言された範囲を超えています（第%d次元 最大値%d 指定値%d）",
                  std::to_string(d + 1), std::to_string(bound), std::to_string(index));
    }
    // With bounds 2 and 3, [1][2] gives 0 * 3 + 1 = 1, then 1 * 4 + 2 = 6.
    offset = offset * (int64_t{bound} + 1) + index;
  }
  if (offset >= static_cast<int64_t>(array->data.size())) BadSubscripts(state);
  int32_t& element = array->data[static_cast<size_t>(offset)];
  TraceValueRead(state, ValueRead::ArrayElement, array_number, element);
  return element;
}

void ApplyIntLimits(EngineState& state) {
  ValueState& v = state.values;
  // Saves the scan over all variables, which otherwise runs after every arithmetic command.
  if (!v.anyLimit) return;
  for (int32_t i = 0; i < kVariableCount; ++i) {
    int32_t upper = v.upperLimit[i];
    // An upper limit of -1 marks a variable without limits, so its lower limit is ignored too.
    if (upper == -1) continue;
    if (v.numVars[i] > upper) v.numVars[i] = upper;
    // Applied last, so the lower limit wins if the two cross: with upper 5 and lower 10, a 7
    // becomes 5 and then 10.
    if (v.numVars[i] < v.lowerLimit[i]) v.numVars[i] = v.lowerLimit[i];
  }
}

}  // namespace tarv
