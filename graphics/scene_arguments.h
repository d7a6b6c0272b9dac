// Argument readers shared by the scene and effect commands.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/engine_state.h"

namespace tarv {

// True when, after blanks, the next byte is ",".
bool CommaFollows(EngineState& state);
// ", expression" when a comma follows; false (and `out` untouched) otherwise.
bool ReadOptionalNumber(EngineState& state, int32_t& out);
// A sprite number 0-999; any other number is reported as an undefined sprite.
int32_t ReadSpriteNumber(EngineState& state);
// A "%" variable to store into; anything else reports `error_utf8` ("構文エラー").
int32_t& ReadNumericTarget(EngineState& state, std::string_view error_utf8);
// "#rrggbb" at the position as 0xRRGGBB; steps over it and the blanks after it.
uint32_t ReadColourArgument(EngineState& state);
// Reports the use of an empty or unknown sprite slot.
[[noreturn]] void ReportUndefinedSprite(EngineState& state, int32_t sprite);

}  // namespace tarv
