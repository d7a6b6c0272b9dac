// RefreshScene: the layers in their drawing order, clipped to the region.
#include "graphics/composition.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/dirty_rect.h"
#include "graphics/mul_table.h"
#include "graphics/scene_seams.h"
#include "graphics/screen_surfaces.h"
#include "graphics/sprite_blit.h"

namespace tarv {
namespace {

constexpr int32_t kModeCopy = 3;

// What one refresh shares among its layers. The region has exclusive right and bottom edges and is
// already cut to the screen and the 24-bit target, so the row loops below need no bounds checks of
// their own.
struct Composer {
  EngineState& state;
  SceneState& scene;
  Surface& target;
  shell::Rect region;
  bool spritesHidden;
  bool plimHides;
};

// The hidden range includes both its ends; plimHides takes away only sprites 0 to 9.
bool SpriteDrawn(const Composer& c, int32_t n) {
  const SpriteSlot& s = c.scene.sprites[n];
  if (s.tag.empty() || !s.visible) return false;
  if (n >= c.scene.hiddenFirst && n <= c.scene.hiddenLast) return false;
  if (c.plimHides && n <= 9) return false;
  return true;
}

bool StandingDrawn(const Composer& c) {
  return !c.spritesHidden || StandingPicturesSurviveSpriteHiding(c.state);
}

// Only a copy-mode picture counts, since other modes may let pixels through. The sums are made in
// 64 bits against overflow. On a 640-pixel screen a 700-wide cell at x = -20 reaches 680 and
// covers the width; at x = -80 it reaches 620 and does not.
bool CoversScreen(const Composer& c, const Surface& s, int32_t x, int32_t y) {
  if (s.Empty() || s.mode != kModeCopy) return false;
  return x <= 0 && y <= 0 && int64_t{x} + VisibleCellWidth(s) >= c.state.script.screenWidth &&
         int64_t{y} + s.height >= c.state.script.screenHeight;
}

// A layer that will be drawn opaque over the whole screen makes the
// background copy useless.
bool BackgroundCovered(const Composer& c) {
  if (!c.spritesHidden) {
    for (int32_t n = 0; n < kSpriteCount; ++n) {
      const SpriteSlot& s = c.scene.sprites[n];
      // Layer sprites are left out because a plug-in draws them, not their surface. An empty tag
      // may be indexed here: its first character reads as a null character, and SpriteDrawn then
      // rejects the slot.
      if (s.surface.alpha == 255 && s.tag[0] != '*' && SpriteDrawn(c, n) &&
          CoversScreen(c, s.surface, s.x, s.y)) {
        return true;
      }
    }
  }
  // A standing picture made translucent by tal lets the background through,
  // so only an opaque one (alpha unset or 255) stands in for it.
  if (StandingDrawn(c)) {
    for (const StandingPicture& p : c.scene.standing) {
      const bool opaque = p.surface.alpha == -1 || p.surface.alpha == 255;
      if (!p.tag.empty() && opaque && CoversScreen(c, p.surface, p.x, p.y)) return true;
    }
  }
  return false;
}

void FillBlack(Surface& target, const shell::Rect& r) {
  if (r.Empty()) return;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    std::fill_n(target.Row(y) + r.left * 3, (r.right - r.left) * 3, uint8_t{0});
  }
}

shell::Rect Intersect(const shell::Rect& a, const shell::Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void DrawBackground(Composer& c) {
  if (BackgroundCovered(c)) return;
  Surface& bg = c.scene.backgroundSurface;
  // The background is drawn as an opaque copy whatever its own settings say. They are put back
  // afterwards because the surface belongs to the scene, not to this refresh.
  const int32_t saved_mode = bg.mode, saved_alpha = bg.alpha;
  bg.mode = kModeCopy;
  bg.alpha = -1;
  if (c.scene.bgaliaX != -1) {
    FillBlack(c.target, c.region);
    const shell::Rect placed{c.scene.bgaliaX, c.scene.bgaliaY,
                             c.scene.bgaliaX + c.scene.bgaliaWidth,
                             c.scene.bgaliaY + c.scene.bgaliaHeight};
    BlitSprite(bg, c.scene.bgaliaX, c.scene.bgaliaY, c.target, Intersect(c.region, placed));
  } else {
    // The black fill is skipped only if the picture overwrites the entire region; otherwise pixels
    // of the previous refresh could show through.
    const bool covers = !bg.Empty() && bg.bitsPerPixel == 24 && bg.cellCount <= 1 &&
                        bg.width >= c.region.right && bg.height >= c.region.bottom;
    if (!covers) FillBlack(c.target, c.region);
    BlitSprite(bg, 0, 0, c.target, c.region);
  }
  bg.mode = saved_mode;
  bg.alpha = saved_alpha;
}

void DrawSprite(Composer& c, int32_t n) {
  if (!SpriteDrawn(c, n)) return;
  SpriteSlot& s = c.scene.sprites[n];
  if (s.tag[0] == '*') {
    DrawLayerSprite(c.state, std::atoi(s.tag.c_str() + 1), c.target, c.region);
    return;
  }
  BlitSprite(s.surface, s.x, s.y, c.target, c.region);
}

void DrawSprites(Composer& c, int32_t from, int32_t down_to) {
  if (c.spritesHidden) return;
  // Counts down, so a sprite with a lower number ends up in front.
  for (int32_t n = from; n >= down_to; --n) DrawSprite(c, n);
}

int32_t StandingSlotOfLetter(char letter) {
  switch (letter) {
    case 'l':
    case 'L':
      return 0;
    case 'c':
    case 'C':
      return 1;
    case 'r':
    case 'R':
      return 2;
    default:
      return -1;
  }
}

void DrawStandingPicture(Composer& c, int32_t slot) {
  StandingPicture& p = c.scene.standing[slot];
  if (!p.tag.empty()) BlitSprite(p.surface, p.x, p.y, c.target, c.region);
}

// With an order text its last letter's picture goes first, so the first
// letter names the frontmost picture.
void DrawStandingPictures(Composer& c) {
  if (!StandingDrawn(c)) return;
  const std::string& order = c.scene.standingOrder;
  if (order.empty()) {
    for (int32_t slot = 0; slot < kStandingPictureCount; ++slot) DrawStandingPicture(c, slot);
    return;
  }
  // At most three letters count: "lcrx" draws r, c, then l. Testing before the decrement lets the
  // unsigned index stop at 0.
  for (size_t i = std::min<size_t>(order.size(), 3); i-- > 0;) {
    int32_t slot = StandingSlotOfLetter(order[i]);
    if (slot >= 0) DrawStandingPicture(c, slot);
  }
}

void InvertRegion(Surface& target, const shell::Rect& r) {
  const int32_t bytes = (r.right - r.left) * 3;
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint8_t* p = target.Row(y) + r.left * 3;
    for (int32_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(255 - p[i]);
  }
}

void ToneRegion(Surface& target, const shell::Rect& r, uint32_t blue, uint32_t green,
                uint32_t red) {
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint8_t* p = target.Row(y) + r.left * 3;
    for (int32_t x = 0; x < r.right - r.left; ++x, p += 3) {
      // Grey is the plain mean: bytes 30, 60 and 90 give 60, and a tone of 128 turns that into
      // floor(60 * 128 / 255) = 30.
      const uint32_t grey = (uint32_t{p[0]} + p[1] + p[2]) / 3;
      p[0] = MulDiv255(grey, blue);
      p[1] = MulDiv255(grey, green);
      p[2] = MulDiv255(grey, red);
    }
  }
}

// Mode 1 inverts before the toning and mode 2 after it, and the results differ: with monochrome
// on, a white pixel becomes black under mode 1 but the inverse of the tone colour under mode 2.
void ApplyScreenFilters(Composer& c) {
  if (c.scene.negaMode == 1) InvertRegion(c.target, c.region);
  if (c.scene.monochrome) {
    ToneRegion(c.target, c.region, static_cast<uint32_t>(c.scene.toneBlue & 0xFF),
               static_cast<uint32_t>(c.scene.toneGreen & 0xFF),
               static_cast<uint32_t>(c.scene.toneRed & 0xFF));
  }
  if (c.scene.negaMode == 2) InvertRegion(c.target, c.region);
}

void DrawTextWindowIfShown(Composer& c) {
  if (TextWindowRequested(c.state)) DrawTextWindowLayer(c.state, c.target, c.region);
}

}  // namespace

void RefreshScene(EngineState& state, const DirtyRect* area) {
  SceneState& scene = state.graphics.scene;
  Surface& target = scene.sceneBuffer;
  const int32_t w = std::min(state.script.screenWidth, target.width);
  const int32_t h = std::min(state.script.screenHeight, target.height);
  if (target.Empty() || target.bitsPerPixel != 24) return;
  shell::Rect region{0, 0, w, h};
  if (area) {
    region.left = std::max(area->left, 0);
    region.top = std::max(area->top, 0);
    // The area's corners are inclusive and one more pixel is added: left 10 and right 19 give
    // columns 10 to 20. The sum is made in 64 bits so that a huge right edge cannot overflow.
    region.right = static_cast<int32_t>(std::min<int64_t>(int64_t{area->right} + 2, w));
    region.bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{area->bottom} + 2, h));
  }
  if (region.Empty()) return;

  Composer c{state,
             scene,
             target,
             region,
             scene.allSpritesHidden != 0,
             SystemHidesWindowDecorations(state)};
  // Sprites numbered above z lie behind the standing pictures, z and below in front. The clamp
  // keeps both sprite loops inside the array and leaves sprite 0 always on the front side.
  const int32_t z = std::clamp(scene.humanZ, 0, kSpriteCount - 1);
  const bool window_back = TextWindowBehindSprites(state);

  DrawBackground(c);
  DrawSprites(c, kSpriteCount - 1, z + 1);
  DrawStandingPictures(c);
  // With the window behind, the filters run before it is drawn, so the window, the extended
  // sprites and the front sprites keep their own colours.
  if (window_back) {
    ApplyScreenFilters(c);
    DrawExtendedSprites(state, target, region);
    DrawTextWindowIfShown(c);
  }
  DrawSprites(c, z, 0);
  // Here the filters come after the sprites and extended sprites; the bars, numbers and window
  // drawn later stay unfiltered.
  if (!window_back) {
    DrawExtendedSprites(state, target, region);
    ApplyScreenFilters(c);
  }
  if (!c.plimHides) DrawBarsAndNumbers(state, target, region);
  if (!window_back) DrawTextWindowIfShown(c);
}

// The dirty area is only read by the refresh, not reset.
void RefreshDirty(EngineState& state) {
  RefreshScene(state, &state.graphics.scene.dirty);
}

}  // namespace tarv
