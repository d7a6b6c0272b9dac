// The text window's operations used across the engine: painting it during
// a screen refresh, hiding and showing it around scene changes, clearing
// the page.
#pragma once

#include "engine/engine_state.h"
#include "text/pixel_view.h"

namespace tarv {

// The window rectangle with exclusive right and bottom edges.
shell::Rect WindowRect(const TextWindow& window);

// The area a glyph at (x, y) changes on the screen, its shadow included.
shell::Rect GlyphBox(const TextWindow& window, int32_t x, int32_t y);

// Makes both TextLayer planes screen-sized and empty.
void AllocateTextLayer(EngineState& state);
// Zeroes both TextLayer planes.
void ClearTextLayer(EngineState& state);

// Paints the text window into a composed picture over the region: the
// background (a colour filter, or the window picture), then the page's text
// from the TextLayer with its shadow. Marks the window displayed. Nothing
// when textMode is 0.
void DrawTextWindow(EngineState& state, const PixelView& target, const shell::Rect& region);

// Takes a shown window off the screen before a scene change (through the
// window transition); nothing when eraseMode is 0, nor for the standing
// picture commands when erasetextwindow was given 2.
void HideTextWindowForChange(EngineState& state, bool standing_picture_change);
// The same with eraseMode taken as 1 (setwindow, textoff).
void HideTextWindowNow(EngineState& state);
// Puts a hidden window on the screen through the window transition.
void ShowTextWindowIfHidden(EngineState& state);
// Copies the window rectangle from DisplaySurface to the main window.
void PresentTextWindow(EngineState& state);
// Repaints the window rectangle at once (no transition) while it is shown.
void RepaintTextWindow(EngineState& state);

}  // namespace tarv
