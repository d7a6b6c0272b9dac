// The 24-bit pixels text is drawn onto (the sprite blit's target type: a
// surface's pixels or the window picture's), with the checks text drawing
// needs.
#pragma once

#include <cstdint>

#include "graphics/sprite_blit.h"

namespace tarv {

using PixelView = BlitTarget;

inline PixelView ViewOf(Surface& s) {
  return TargetOf(s);
}
inline PixelView ViewOf(shell::PixelBuffer& b) {
  return TargetOf(b);
}
inline bool NoPixels(const PixelView& v) {
  return v.bytes == nullptr || v.width <= 0 || v.height <= 0;
}

// The rectangle cut to the view.
inline shell::Rect ClipToView(const PixelView& v, shell::Rect r) {
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right > v.width) r.right = v.width;
  if (r.bottom > v.height) r.bottom = v.height;
  return r;
}

}  // namespace tarv
