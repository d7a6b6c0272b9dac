// The movie frame shown over the window picture.
#include <algorithm>
#include <cstring>

#include "shell/platform/platform.h"

namespace tarv::shell {

// The frame is copied, so the caller may reuse its buffer afterwards. Only the area's left and top
// count; the far edges come from the frame's own size, so nothing is scaled: 320x240 at (10, 20)
// covers up to (330, 260).
void Platform::ShowVideoFrame(const PixelBuffer& frame, const Rect& area) {
  video_frame_.width = frame.width;
  video_frame_.height = frame.height;
  video_frame_.stride = frame.stride;
  video_frame_.bytes.assign(frame.bytes.begin(), frame.bytes.end());
  video_area_ = {area.left, area.top, area.left + frame.width, area.top + frame.height};
  video_shown_ = true;
  VideoChanged();
}

// Hiding a movie that is not shown does not call VideoChanged.
void Platform::HideVideo() {
  if (!video_shown_) return;
  video_shown_ = false;
  VideoChanged();
}

PixelBuffer Platform::PictureWithVideo() const {
  PixelBuffer picture = window_picture_;
  if (!video_shown_) return picture;
  const int32_t left = std::max(video_area_.left, 0);
  const int32_t top = std::max(video_area_.top, 0);
  const int32_t right = std::min(video_area_.right, picture.width);
  const int32_t bottom = std::min(video_area_.bottom, picture.height);
  if (right <= left || bottom <= top) return picture;
  for (int32_t y = top; y < bottom; ++y) {
    // Three bytes a pixel. With the video at left -5, drawing starts at column 0 and reads from 15
    // bytes into the frame's row.
    const uint8_t* from = video_frame_.RowFromTop(y - video_area_.top) +
                          static_cast<size_t>(left - video_area_.left) * 3;
    std::memcpy(picture.RowFromTop(y) + static_cast<size_t>(left) * 3, from,
                static_cast<size_t>(right - left) * 3);
  }
  return picture;
}

}  // namespace tarv::shell
