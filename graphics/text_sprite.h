// The picture of a text tag (":s"), drawn by the text subsystem's glyph
// pipeline.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "graphics/surface.h"

namespace tarv {

struct TextSpriteRequest {
  std::vector<int32_t> colours;  // 0xRRGGBB, one cell each (1 to 11)
  std::string text;              // Shift-JIS
  bool explicitSize = false;     // false: the current text font
  int32_t glyphWidth = 0, glyphHeight = 0;
  int32_t advance = 0;      // glyph width plus the spacing
  int32_t renderType = -1;  // -1: the type set by mojitype
};

// Draws the text into `picture` (pixel fields only): one cell per colour
// side by side, each the text in that colour on black followed by its mask
// half. Leaves `picture` empty when nothing can be drawn.
void TextSpriteRenderer(EngineState& state, Surface& picture, const TextSpriteRequest& request);

}  // namespace tarv
