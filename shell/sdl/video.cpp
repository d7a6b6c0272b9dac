// The movie frame: a texture of the frame's size drawn over the picture at
// the frame's place, scaled with the picture.
#include <cstring>

#include "shell/sdl/sdl_backend.h"

namespace tarv::shell {

// With no movie shown this only redraws, and DrawVideo then leaves the picture bare; the texture
// stays for a later frame of the same size.
void SdlPlatform::VideoChanged() {
  if (video_shown_) {
    int w = 0, h = 0;
    if (video_texture_) SDL_QueryTexture(video_texture_, nullptr, nullptr, &w, &h);
    // A streaming texture can't change size, so a new frame size needs a new one; if that fails,
    // the null pointer skips both copy and drawing.
    if (!video_texture_ || w != video_frame_.width || h != video_frame_.height) {
      if (video_texture_) SDL_DestroyTexture(video_texture_);
      video_texture_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING,
                            video_frame_.width, video_frame_.height);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (video_texture_ && SDL_LockTexture(video_texture_, nullptr, &pixels, &pitch) == 0) {
      // The frame's rows are bottom-up; the texture's top-down.
      for (int32_t y = 0; y < video_frame_.height; ++y) {
        // Row by row, because the pitch may exceed width * 3.
        std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                    video_frame_.RowFromTop(y), static_cast<size_t>(video_frame_.width) * 3);
      }
      SDL_UnlockTexture(video_texture_);
    }
  }
  Render();
}

void SdlPlatform::DrawVideo() {
  if (!video_shown_ || !video_texture_ || window_picture_.width <= 0 ||
      window_picture_.height <= 0) {
    return;
  }
  // Screen pixels to drawable pixels: a 640-wide picture shown 1280 wide gives sx = 2, so a left
  // edge of 100 lands 200 right of dest_.x.
  const double sx = static_cast<double>(dest_.w) / window_picture_.width;
  const double sy = static_cast<double>(dest_.h) / window_picture_.height;
  SDL_Rect at{dest_.x + static_cast<int>(video_area_.left * sx),
              dest_.y + static_cast<int>(video_area_.top * sy),
              static_cast<int>((video_area_.right - video_area_.left) * sx),
              static_cast<int>((video_area_.bottom - video_area_.top) * sy)};
  SDL_RenderSetClipRect(renderer_, &dest_);
  SDL_RenderCopy(renderer_, video_texture_, nullptr, &at);
  // Compose draws the menu bar and overlays next, which this clip would cut off.
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace tarv::shell
