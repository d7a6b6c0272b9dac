// Bars and number displays: their rectangles and their drawing over the
// composed scene.
#pragma once

#include <cstdint>
#include <string>

#include "engine/engine_state.h"

namespace tarv {

// The text a number display shows: the value written with "%3d", so at
// least three characters and more for larger values.
std::string NumberText(int32_t value);
// The width a bar shows: width * value / maximum in 64 bits; 0 for a
// maximum of 0 or less.
int64_t BarShownWidth(const BarSlot& bar);

void MarkBarDirty(EngineState& state, const BarSlot& bar);
// The rectangle the number's characters cover.
void MarkNumberDirty(EngineState& state, const NumberSlot& number);

}  // namespace tarv
