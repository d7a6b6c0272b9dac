// The mouse pointer's picture over the window.
#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {

void SdlPlatform::SetPointerPicture(const PointerPicture* picture) {
  if (picture == nullptr || picture->width <= 0 || picture->height <= 0) {
    SDL_SetCursor(SDL_GetDefaultCursor());
    // The cursor in use is switched first, so the one freed here is no longer showing.
    custom_cursor_.reset();
    return;
  }
  SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(picture->bgra.data()), picture->width, picture->height, 32,
      picture->width * 4, SDL_PIXELFORMAT_BGRA32);
  if (pixels == nullptr) return;
  SDL_Cursor* cursor = SDL_CreateColorCursor(pixels, picture->hotX, picture->hotY);
  // The cursor keeps its own copy of the pixels, so the surface, which only borrows the picture's
  // bytes, can go at once.
  SDL_FreeSurface(pixels);
  if (cursor == nullptr) return;
  SDL_SetCursor(cursor);
  custom_cursor_.reset(cursor);
}

}  // namespace tarv::shell
