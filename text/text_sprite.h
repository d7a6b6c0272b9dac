// Text drawn into pictures: one line for text sprites, and a laid-out
// block on the text-window grid.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine_state.h"
#include "text/pixel_view.h"

namespace tarv {

// The font and style one line of sprite text is drawn with.
struct SpriteTextStyle {
  std::string face;
  int32_t glyphWidth = 0, glyphHeight = 0;
  int32_t advance = 0;
  int32_t bold = 0, shadow = 0;
  int32_t style = 0;  // 0 anti-aliased, 1 plain, 2 outlined, 3 font plug-in
};

// Writes one line of text into the area of the target from its left edge,
// advancing by `advance` a character (space and tab bytes take no room),
// stopping at the area's right edge. Colour -1 draws the mask: the area is
// filled white and the glyphs go in black.
void RenderTextToSurface(EngineState& state, const PixelView& target, const shell::Rect& area,
                         std::string_view text, int32_t colour, const SpriteTextStyle& style);

// The picture of a text tag: one cell per colour, each the text in that
// colour on black followed by its mask half. With `explicit_size` the
// glyph size and advance are given; otherwise they come from the sprite
// font or the text window. Returns false when nothing could be made.
bool BuildTextSpritePicture(EngineState& state, Surface& picture,
                            const std::vector<int32_t>& colours, std::string_view text,
                            bool explicit_size, int32_t glyph_width, int32_t glyph_height,
                            int32_t advance, int32_t render_type);

// Fills the area with the colour (white for the mask) and lays the text out
// on the text window's grid from its top-left corner: a line feed or "\"
// starts a new line, lines wrap with kinsoku, ruby bases are kept together;
// the mask receives 255 - coverage.
void RenderTextBlock(EngineState& state, const PixelView& target, const shell::Rect& area,
                     std::string_view text, int32_t colour, bool mask_only);

// How LayOutTextBlock differs from RenderTextBlock for the lookback screen.
struct TextBlockOptions {
  bool fill = true;  // fill the area first
  // A line end right after an automatic wrap starts no further line.
  bool lineEndAfterWrapJoins = false;
  // Called with each glyph's box (its shadow included) once it is drawn.
  std::function<void(const shell::Rect&)> glyphShown;
};
void LayOutTextBlock(EngineState& state, const PixelView& target, const shell::Rect& area,
                     std::string_view text, int32_t colour, bool mask_only,
                     const TextBlockOptions& options);

}  // namespace tarv
