#include "graphics/scene_background.h"

#include "graphics/dirty_rect.h"
#include "graphics/image_loader.h"
#include "graphics/screen_surfaces.h"
#include "graphics/sprite_blit.h"

namespace tarv {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void MakeColourBackground(EngineState& state, uint32_t rgb) {
  SceneState& scene = state.graphics.scene;
  if (scene.bgaliaX != -1) {
    AllocateBlankSurface(scene.backgroundSurface, scene.bgaliaWidth, scene.bgaliaHeight);
  } else {
    AllocateBlankSurface(scene.backgroundSurface, state.script.screenWidth,
                         state.script.screenHeight);
  }
  FillSurface(scene.backgroundSurface, rgb);
}

// A picture of another size than the screen goes in the middle of a black
// screen-sized picture, which keeps the tag so that the same tag is not
// loaded again.
void CentreOnScreen(EngineState& state, Surface& picture) {
  const int32_t w = state.script.screenWidth, h = state.script.screenHeight;
  const int32_t pw = VisibleCellWidth(picture), ph = picture.height;
  if (pw == w && ph == h) return;
  Surface centred;
  AllocateBlankSurface(centred, w, h);
  BlitSprite(picture, w / 2 - pw / 2, h / 2 - ph / 2, centred, {0, 0, w, h});
  centred.tag = picture.tag;
  picture = std::move(centred);
}

}  // namespace

std::optional<uint32_t> BackgroundColourOf(std::string_view text) {
  if (text == "black") return 0x000000u;
  if (text == "white") return 0xFFFFFFu;
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint32_t rgb = 0;
  for (size_t i = 1; i < 7; ++i) {
    int d = HexDigit(text[i]);
    if (d < 0) return std::nullopt;
    rgb = rgb * 16 + static_cast<uint32_t>(d);
  }
  return rgb;
}

void ApplyBackground(EngineState& state, const std::string& text) {
  SceneState& scene = state.graphics.scene;
  scene.backgroundTag = text;
  if (text == kCopiedBackgroundTag) return;
  if (std::optional<uint32_t> rgb = BackgroundColourOf(text)) {
    MakeColourBackground(state, *rgb);
    return;
  }
  Surface& bg = scene.backgroundSurface;
  const bool unchanged = !bg.tag.empty() && bg.tag == text;
  LoadImage(state, bg, text);
  bg.mode = 3;
  // With a bgalia placement the picture is drawn from its own top-left
  // corner at the placement; centring it on a screen-sized picture first
  // would put black, not the picture, at the placement's corner.
  if (!unchanged && !bg.Empty() && scene.bgaliaX == -1) CentreOnScreen(state, bg);
}

}  // namespace tarv
