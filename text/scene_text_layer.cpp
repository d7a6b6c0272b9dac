// What the scene composition asks of the text window.
#include "graphics/scene_seams.h"
#include "text/text_sprite.h"
#include "text/text_window_ops.h"

namespace tarv {

bool TextWindowRequested(const EngineState& state) {
  return state.text.window.requestedVisible != 0;
}

bool TextWindowBehindSprites(const EngineState& state) {
  return state.text.window.windowBack != 0;
}

bool StandingPicturesSurviveSpriteHiding(const EngineState& state) {
  return state.text.keepStandingWhenSpritesHidden != 0;
}

// strsp: the text laid out with the request's window settings in each cell,
// the colour half and then its mask.
void RenderStringSprite(EngineState& state, Surface& picture, const StringSpriteRequest& request) {
  // The block renderer works from the window settings in the state, so the request's values are
  // put there for the time of the drawing and the saved ones are put back at the end. A return
  // added in between must restore them too.
  TextState& t = state.text;
  const TextWindow saved_window = t.window;
  const int32_t saved_columns = t.lineWidthChars, saved_lines = t.pageLines;
  t.lineWidthChars = request.columns;
  t.pageLines = request.rows;
  t.window.glyphWidth = request.glyphWidth;
  t.window.glyphHeight = request.glyphHeight;
  t.window.advanceX = request.pitchX;
  t.window.advanceY = request.pitchY;
  t.window.bold = request.bold;
  t.window.shadow = request.shadow;
  std::vector<uint32_t> colours = request.colours;
  // Without colours the sprite gets a single white cell, which also keeps the division below from
  // dividing by zero.
  if (colours.empty()) colours.push_back(0xFFFFFF);
  // Each colour has one cell, split into two halves. A width of 400 with 2 colours gives cells of
  // 200, so the second has its colours at 200 to 299 and its mask at 300 to 399.
  int32_t cell = picture.width / static_cast<int32_t>(colours.size());
  int32_t half = cell / 2;
  PixelView view = ViewOf(picture);
  for (size_t k = 0; k < colours.size(); ++k) {
    int32_t left = static_cast<int32_t>(k) * cell;
    RenderTextBlock(state, view, shell::Rect{left, 0, left + half, picture.height}, request.text,
                    static_cast<int32_t>(colours[k]), false);
    RenderTextBlock(state, view, shell::Rect{left + half, 0, left + cell, picture.height},
                    request.text, 0, true);
  }
  t.window = saved_window;
  t.lineWidthChars = saved_columns;
  t.pageLines = saved_lines;
}

// Draws into the surface the composition hands over, not the display surface.
void DrawTextWindowLayer(EngineState& state, Surface& scene, const shell::Rect& region) {
  DrawTextWindow(state, ViewOf(scene), region);
}

}  // namespace tarv
