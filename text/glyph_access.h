// The engine's one glyph renderer, and the fonts the text window draws with.
#pragma once

#include "engine/engine_state.h"
#include "text/glyph_renderer.h"

namespace tarv {

GlyphRenderer& Glyphs(EngineState& state);

// The 3x font for the story text: CreateFont height 3 * glyphHeight, width
// 3 * glyphWidth / 2 (vertical: the two swapped and the "@" face).
FontRequest WindowFontRequest(const TextWindow& window, bool vertical);

}  // namespace tarv
