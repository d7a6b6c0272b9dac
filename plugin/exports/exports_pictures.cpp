// Exported functions: picture copies for plug-ins.
#include <cstdlib>
#include <cstring>

#include "graphics/image_loader.h"
#include "plugin/exports/export_support.h"

using tarv::EngineOfPluginCall;
using tarv::EngineState;

// Loads the picture by its tag and hands the plug-in its own copy of the pixels. The structure is
// emptied before the tag is checked, so a failed load leaves null bits and zero sizes.
TARV_EXPORT int32_t AllocDIB(PluginDib* dib, const char* image_tag) {
  EngineState* state = EngineOfPluginCall();
  if (!state || !dib) return 0;
  *dib = {};
  if (!image_tag) return 0;
  tarv::Surface picture;
  if (!tarv::LoadImage(*state, picture, image_tag) || picture.Empty()) return 0;
  // The plug-in frees the copy with FreeDIB, that is with free().
  auto* bits = static_cast<uint8_t*>(std::malloc(picture.pixels.size()));
  if (!bits) return 0;
  std::memcpy(bits, picture.pixels.data(), picture.pixels.size());
  dib->width = picture.width;
  dib->height = picture.height;
  // Only pictures with a palette get a colour count; deeper ones keep 0. When coloursUsed is 0 the
  // palette's size stands in, so 256 entries give 256.
  if (picture.bitsPerPixel <= 8) {
    dib->colourCount = picture.coloursUsed ? static_cast<int32_t>(picture.coloursUsed)
                                           : static_cast<int32_t>(picture.palette.size());
  }
  dib->bits = bits;
  return 1;
}

// Emptying the structure after the free makes a second call harmless, since free() accepts null.
TARV_EXPORT int32_t FreeDIB(PluginDib* dib) {
  if (!EngineOfPluginCall() || !dib) return 0;
  std::free(dib->bits);
  *dib = {};
  return 1;
}

// Each output pointer may be null, and none is written when the sprite number is out of range. The
// return value repeats the cell count.
TARV_EXPORT int32_t GetSpriteData(int32_t sprite, int32_t* width, int32_t* height, int32_t* cells) {
  EngineState* state = EngineOfPluginCall();
  tarv::SpriteSlot* slot = state ? tarv::ExportedSprite(*state, sprite) : nullptr;
  if (!slot) return 0;
  const tarv::Surface& s = slot->surface;
  if (width) *width = tarv::VisibleCellWidth(s);
  if (height) *height = s.height;
  if (cells) *cells = s.cellCount;
  return s.cellCount;
}

// Copies the picture's pixels from its top left corner; the sprite's current cell, alpha and
// position play no part.
TARV_EXPORT int32_t BltSpriteTo(TarvDC dc, int32_t sprite) {
  EngineState* state = EngineOfPluginCall();
  tarv::SpriteSlot* slot = state ? tarv::ExportedSprite(*state, sprite) : nullptr;
  if (!slot) return 0;
  return tarv::CopyPictureTo(slot->surface, dc) ? 1 : 0;
}

TARV_EXPORT int32_t BltBGTo(TarvDC dc) {
  EngineState* state = EngineOfPluginCall();
  if (!state) return 0;
  return tarv::CopyPictureTo(state->graphics.scene.backgroundSurface, dc) ? 1 : 0;
}
