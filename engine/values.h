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

// Clamps every numeric variable that has limits (intlimit).
void ApplyIntLimits(EngineState& state);

}  // namespace tarv
