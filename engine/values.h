// The value readers: every command argument and every variable reference in
// a text line is read from the script at the position by these. Each skips
// blanks before it starts; a script error ends the run.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"

namespace tarv {

// The longest text a string expression yields, in bytes.
inline constexpr size_t kMaxStringExpressionBytes = 2047;

// One number value: literal, %var, ?array, [expression], -literal or alias.
int32_t ReadNumberValue(EngineState& state);
// An arithmetic expression with + - * / mod, parentheses and negation,
// in 32-bit wrap-around arithmetic.
int32_t EvaluateExpression(EngineState& state);
// One string value: literal, $var, alias, (file) or [label] condition.
void ReadStringValue(EngineState& state, std::string& out);
// String values joined by "+", at most 2047 bytes.
void ReadStringExpression(EngineState& state, std::string& out);
// "#rrggbb" at the position as 0xRRGGBB; the position is left on the "#",
// the caller steps over the 7 bytes.
int32_t ReadColour(EngineState& state);
// One comparison of a condition (numbers, strings, fchk or lchk).
bool EvaluateComparison(EngineState& state);
// Steps over "&&" (or a single "&") and returns true when another
// comparison of the condition follows.
bool ConditionContinues(EngineState& state);
// The condition of if: true when every comparison joined by "&&" holds;
// the comparisons after the first false one are not read.
bool EvaluateCondition(EngineState& state);
// Skips blanks, requires ",", steps over it and skips blanks.
void ExpectComma(EngineState& state);

// A variable number read as a number value; outside 0..4095 it is a script error.
int32_t ReadVariableNumber(EngineState& state);
// Returns `number` when it names a variable (0..4095); otherwise a script error.
int32_t CheckVariableNumber(EngineState& state, int32_t number);
// At "?": reads an array reference and returns its element. `dropped_indexes`
// is 1 for the row form of movl (one index fewer than the array has), whose
// result is the row's first element.
int32_t& ReadArrayElement(EngineState& state, int32_t dropped_indexes = 0);
// The array record with that number, or null.
ArrayRecord* FindArray(EngineState& state, int32_t array_number);

// Clamps every numeric variable that has limits (intlimit).
void ApplyIntLimits(EngineState& state);

}  // namespace tarv
