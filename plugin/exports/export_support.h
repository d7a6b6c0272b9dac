// What the exported functions share: the engine of the current plug-in
// call and checked access to sprites.
#pragma once

#include <cstdint>

#include "engine/engine_state.h"
#include "plugin/plugin_calls.h"

// Exported with C linkage and default visibility (everything else in the
// program is hidden).
#define TARV_EXPORT extern "C" TARV_PLUGIN_API

namespace tarv {

// Sprite n's slot, or null outside 0..999.
SpriteSlot* ExportedSprite(EngineState& state, int32_t n);
// Copies a picture (24 or 8 bits) to (0, 0) of a drawing context, cut to it.
// False when the context or the picture cannot be drawn.
bool CopyPictureTo(const Surface& picture, TarvDC dc);
// Sets the sprite's cell to 0 .. cells - 1 and its alpha to 0 .. 255.
void SetCellAndAlpha(Surface& picture, int32_t cell, int32_t alpha);

}  // namespace tarv
