// The value readers: every command argument and every variable reference in
// a text line is read from the script at the position by these.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"

namespace tarv {

// One number value: literal, %var, ?array, [expression], -literal or alias.
int32_t ReadNumberValue(EngineState& state);
// An arithmetic expression with + - * / mod, parentheses and negation.
int32_t EvaluateExpression(EngineState& state);
// One string value: literal, $var, alias, (file) or [label] condition.
void ReadStringValue(EngineState& state, std::string& out);
// String values joined by "+", at most 2047 bytes.
void ReadStringExpression(EngineState& state, std::string& out);
// "#rrggbb" at the position as 0xRRGGBB; the caller steps over the 7 bytes.
int32_t ReadColour(EngineState& state);
// The condition of if/notif: comparisons joined by "&&".
bool EvaluateCondition(EngineState& state);
// Skips blanks, requires ",", steps over it and skips blanks.
void ExpectComma(EngineState& state);

// A variable number read as a number value; outside 0..4095 it is a script error.
int32_t ReadVariableNumber(EngineState& state);
// At "?": reads an array reference and returns its element. `dropped_indexes`
// is 1 for the row form of movl (one index fewer than the array has), whose
// result is the row's first element.
int32_t& ReadArrayElement(EngineState& state, int32_t dropped_indexes = 0);
// The array record with that number, or null.
ArrayRecord* FindArray(EngineState& state, int32_t array_number);

// Clamps every numeric variable that has limits (intlimit).
void ApplyIntLimits(EngineState& state);

}  // namespace tarv
