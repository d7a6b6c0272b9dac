// The layers the screen is composed from: background, standing pictures,
// numbered sprites, screen filters, and the rectangle waiting to be shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "graphics/surface.h"

namespace tarv {

inline constexpr int32_t kSpriteCount = 1000;
inline constexpr int32_t kStandingPictureCount = 3;  // 0 left, 1 centre, 2 right
inline constexpr int32_t kExtendedSpriteCount = 256;

// The area changed since the last display step; inclusive corners, all four
// zero means empty.
struct DirtyRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

struct StandingPicture {
  std::string tag;  // empty: no picture
  Surface surface;
  int32_t x = 0, y = 0;
};

struct SpriteSlot {
  std::string tag;  // empty: free slot; "*n" binds the slot to layer plug-in n
  int32_t visible = 0;
  int32_t x = 0, y = 0;
  Surface surface;
};

// A sprite placed by its centre and drawn scaled, rotated, and mixed into
// or added onto the scene.
struct ExtendedSprite {
  int32_t x = 0, y = 0;                // the picture's centre
  int32_t scaleX = 100, scaleY = 100;  // percent
  int32_t angle = 0;                   // degrees, kept in 0-359 by the move commands
  std::string tag;                     // empty: free
  int32_t visible = 0;
  int32_t additive = 0;
  Surface surface;
};

struct SceneState {
  Surface sceneBuffer;     // RefreshScene composes into it
  Surface displaySurface;  // what the window shows
  Surface workSurface;     // scratch of screen size for the effects

  Surface backgroundSurface;
  std::string backgroundTag = "black";  // as given to bg, kept for saving
  int32_t bgaliaX = -1, bgaliaY = 0, bgaliaWidth = 0, bgaliaHeight = 0;  // x -1: none

  std::array<StandingPicture, kStandingPictureCount> standing;
  std::array<int32_t, kStandingPictureCount> standingCentreX{160, 320, 480};
  int32_t baseline = 480;     // y on which standing pictures stand (underline)
  std::string standingOrder;  // humanorder text; empty: left, centre, right
  int32_t humanZ = 499;       // sprites above this number are behind the standing pictures

  std::array<SpriteSlot, kSpriteCount> sprites;
  int32_t allSpritesHidden = 0;
  int32_t hiddenFirst = 9999, hiddenLast = -9999;  // sphide range; none by default

  std::array<ExtendedSprite, kExtendedSpriteCount> extendedSprites;
  int32_t allExtendedSpritesHidden = 0;  // allsp2hide

  int32_t negaMode = 0;  // 1 invert before the tone, 2 after it
  int32_t monochrome = 0;
  int32_t toneRed = 0, toneGreen = 0, toneBlue = 0;

  DirtyRect dirty;
};

}  // namespace tarv
