/*
 * Builds a string sprite from script arguments and the text window's metrics, and loads the
 * pictures of the lookback markers.
 */
#include "text/backlog_sprite.h"

#include "engine/values.h"
#include "engine/wrapping_math.h"
#include "graphics/scene_arguments.h"
#include "graphics/scene_seams.h"
#include "text/scene_seam.h"
#include "text/text_args.h"

namespace tarv {

void BacklogSpriteCommand(EngineState& state, bool sized, bool visible) {
  // Arguments are taken from the script as they are read, so these reads must stay in the
  // command's argument order.
  int32_t n = ReadSpriteNumber(state);
  const TextState& t = state.text;
  const TextWindow& w = t.window;
  StringSpriteRequest r;
  ExpectComma(state);
  ReadStringExpression(state, r.text);
  int32_t x = ReadNextNumber(state);
  int32_t y = ReadNextNumber(state);
  r.columns = t.lineWidthChars;
  r.rows = t.pageLines;
  r.glyphWidth = w.glyphWidth;
  r.glyphHeight = w.glyphHeight;
  r.pitchX = w.advanceX;
  r.pitchY = w.advanceY;
  if (sized) {
    // Glyph size and advances for this one call.
    r.glyphWidth = ReadNextNumber(state);
    r.glyphHeight = ReadNextNumber(state);
    // The script gives the gap between glyphs, not the pitch: width 24 with gap 2 gives a pitch of
    // 26.
    r.pitchX = WrappingAdd(r.glyphWidth, ReadNextNumber(state));
    r.pitchY = WrappingAdd(r.glyphHeight, ReadNextNumber(state));
  }
  r.bold = w.bold;
  r.shadow = w.shadow;
  const RgbColour& c = w.textColour;
  // Packs the colour as 0xRRGGBB: red 255, green 128, blue 0 becomes 0xFF8000.
  r.colours.push_back(static_cast<uint32_t>((c.red << 16) | (c.green << 8) | c.blue));
  PlaceStringSprite(state, n, r, x, y, visible ? 1 : 0);
}

void LoadLookbackMarkers(EngineState& state) {
  LookbackLook& look = state.text.lookback;
  bool blank_on_missing = state.graphics.startupBlankOnMissing;
  // The flag is shared graphics state, so the earlier value is put back after the loop.
  state.graphics.startupBlankOnMissing = true;
  for (size_t k = 0; k < look.markerTags.size(); ++k) {
    LoadPicture(state, look.markerTags[k], look.markerPictures[k]);
  }
  state.graphics.startupBlankOnMissing = blank_on_missing;
}

}  // namespace tarv
