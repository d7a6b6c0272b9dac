// What the composition takes from the layers other parts of the engine own:
// the text window, extended sprites, bars and number displays, and layer
// plug-ins. Each is defined by its owner (stand-ins until they exist).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "shell/platform/pixel_buffer.h"

namespace tarv {

// --- text window (text/) ------------------------------------------------------
// The window is to be painted by screen refreshes.
bool TextWindowRequested(const EngineState& state);
// windowback: the window (with the filters and extended sprites) goes below the front sprites.
bool TextWindowBehindSprites(const EngineState& state);
// noteraseman: the standing pictures stay while all sprites are hidden.
bool StandingPicturesSurviveSpriteHiding(const EngineState& state);
// mode_plim and the system has hidden the text window: sprites 0-9 and the
// bars and numbers are left out.
bool SystemHidesWindowDecorations(const EngineState& state);
// Paints the text window into the scene within the region.
void DrawTextWindowLayer(EngineState& state, Surface& scene, const shell::Rect& region);
// Hides a shown text window with the window effect before a scene change;
// `standing_picture_change` is set for ld, cl and tal.
void HideTextWindowForChange(EngineState& state, bool standing_picture_change);

// --- other layers ---------------------------------------------------------------
void DrawExtendedSprites(EngineState& state, Surface& scene, const shell::Rect& region);
void DrawBarsAndNumbers(EngineState& state, Surface& scene, const shell::Rect& region);
// Layer plug-in n draws into the scene within the region.
void DrawLayerSprite(EngineState& state, int32_t layer, Surface& scene, const shell::Rect& region);
// Runs layer plug-in n's timer when its interval has passed; true when it
// asked for the screen to be redrawn.
bool TickLayerPlugin(EngineState& state, int32_t layer, uint32_t now);

// --- sprite commands that use the text and button layers (text/) -------------
// spstr: the action-string interpreter of the button layer.
void RunSpriteActionString(EngineState& state, const std::string& text);

// strsp and strsph: the text and the text-window settings to draw it with.
struct StringSpriteRequest {
  std::string text;
  int32_t columns = 0, rows = 0;
  int32_t glyphWidth = 0, glyphHeight = 0;
  int32_t pitchX = 0, pitchY = 0;
  int32_t bold = 0, shadow = 0;
  std::vector<uint32_t> colours;  // 0xRRGGBB, one cell each
};
// Draws the text into every cell of the prepared picture (mode alpha: the
// colour half on black, the mask half white where there is no text), with
// the request's text-window settings, which are restored afterwards.
void RenderStringSprite(EngineState& state, Surface& picture, const StringSpriteRequest& request);
// Puts the text into sprite n at (x, y) as strsp does (tag "bklg"), the text
// window first hidden for the scene change; shown when `visible`.
void PlaceStringSprite(EngineState& state, int32_t n, const StringSpriteRequest& request, int32_t x,
                       int32_t y, int32_t visible);

}  // namespace tarv
