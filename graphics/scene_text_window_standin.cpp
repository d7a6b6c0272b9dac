// Stand-ins until the text window and the button layer exist: the window is
// never shown, action strings do nothing and text sprites stay blank.
#include "graphics/scene_seams.h"

namespace tarv {

bool TextWindowRequested(const EngineState& /*state*/) {
  return false;
}
bool TextWindowBehindSprites(const EngineState& /*state*/) {
  return false;
}
bool StandingPicturesSurviveSpriteHiding(const EngineState& /*state*/) {
  return false;
}
bool SystemHidesWindowDecorations(const EngineState& /*state*/) {
  return false;
}
void DrawTextWindowLayer(EngineState& /*state*/, Surface& /*scene*/,
                         const shell::Rect& /*region*/) {}
void HideTextWindowForChange(EngineState& /*state*/, bool /*standing_picture_change*/) {}
void RunSpriteActionString(EngineState& /*state*/, const std::string& /*text*/) {}
// The picture keeps its prepared content: black text halves, white masks.
void RenderStringSprite(EngineState& /*state*/, Surface& /*picture*/,
                        const StringSpriteRequest& /*request*/) {}

}  // namespace tarv
