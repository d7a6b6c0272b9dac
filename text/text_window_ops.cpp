/*
 * Paints the story text window into a composed picture and keeps its page layer and visibility
 * flags. The page's text is held apart from the screen, as premultiplied colour plus coverage, so
 * it can be laid over whatever background a refresh has composed. The hide and show functions set
 * requestedVisible and ask for a refresh; painting through DrawTextWindow is what marks the window
 * displayed. Clearing a page empties the layer first and then repaints, so the old text disappears
 * with that repaint.
 */
#include "text/text_window_ops.h"

#include <algorithm>

#include "engine/wrapping_math.h"
#include "text/backlog.h"
#include "text/glyph_blend.h"
#include "text/scene_seam.h"
#include "text/text_display.h"

namespace tarv {

shell::Rect WindowRect(const TextWindow& w) {
  // Inclusive corners 0 and 639 become the edges 0 and 640. Saturating keeps a corner at the
  // largest int32 from wrapping to a negative edge.
  return shell::Rect{w.x1, w.y1, SaturatingAdd(w.x2, 1), SaturatingAdd(w.y2, 1)};
}

// The box grows only towards the side the shadow falls on. With x = 100 and width 26 it spans 100
// to 126; a dx of 1 makes it 100 to 127, a dx of -3 makes it 97 to 126.
shell::Rect GlyphBox(const TextWindow& w, int32_t x, int32_t y) {
  int32_t dx = 0, dy = 0;
  if (w.shadow) {
    dx = w.shadowDistanceSet ? w.shadowDX : 1;
    dy = w.shadowDistanceSet ? w.shadowDY : 0;
  }
  // Summed in 64 bits because position, size and shadow offset all come from the script; the
  // result is clamped on return.
  int64_t left = x, top = y, right = int64_t{x} + w.glyphWidth, bottom = int64_t{y} + w.glyphHeight;
  if (dx > 0)
    right += dx;
  else
    left += dx;
  if (dy > 0)
    bottom += dy;
  else
    top += dy;
  return shell::Rect{ClampToInt32(left), ClampToInt32(top), ClampToInt32(right),
                     ClampToInt32(bottom)};
}

void AllocateTextLayer(EngineState& state) {
  TextLayer& layer = state.text.layer;
  // The bounds keep the allocation finite and nonzero: at 4096 by 4096 the 24-bit plane takes
  // about 50 million bytes, which fits imageSize.
  int32_t w = std::clamp(state.script.screenWidth, 1, 4096);
  int32_t h = std::clamp(state.script.screenHeight, 1, 4096);
  Surface& plane = layer.colourPlane;
  plane = Surface{};
  plane.width = w;
  plane.height = h;
  plane.bitsPerPixel = 24;
  plane.stride = StrideFor(w, 24);
  plane.imageSize = static_cast<uint32_t>(plane.stride) * static_cast<uint32_t>(h);
  plane.pixels.assign(plane.imageSize, 0);
  layer.width = w;
  layer.height = h;
  layer.coverage.assign(static_cast<size_t>(w) * h, 0);
}

void ClearTextLayer(EngineState& state) {
  TextLayer& layer = state.text.layer;
  if (layer.width != state.script.screenWidth || layer.height != state.script.screenHeight) {
    AllocateTextLayer(state);
    // Fresh planes are already zero, so nothing is left to clear.
    return;
  }
  std::fill(layer.colourPlane.pixels.begin(), layer.colourPlane.pixels.end(), 0);
  std::fill(layer.coverage.begin(), layer.coverage.end(), 0);
}

namespace {

void DrawWindowBackground(EngineState& state, const PixelView& target, const shell::Rect& r) {
  TextWindow& w = state.text.window;
  // Set before the background is chosen, so that even a white filter, which paints nothing, counts
  // as displayed.
  w.displayed = 1;
  if (w.background == -1) {
    DrawPictureCell(state, target, w.backgroundPicture, w.x1, w.y1, r);
    return;
  }
  if (w.background == 0xFFFFFF) return;
  RgbColour c = ColourFromRgb(w.background);
  const auto& mul = GetMulTable().at;
  // One table row per channel replaces a multiplication per pixel; bytes lie in blue, green, red
  // order. With 0x999999 each channel is scaled by 153/255, so 200 becomes about 120.
  const auto& mb = mul[c.blue];
  const auto& mg = mul[c.green];
  const auto& mr = mul[c.red];
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint8_t* p = target.Row(y) + 3 * r.left;
    for (int32_t x = r.left; x < r.right; ++x, p += 3) {
      p[0] = mb[p[0]];
      p[1] = mg[p[1]];
      p[2] = mr[p[2]];
    }
  }
}

void DrawLayerText(EngineState& state, const PixelView& target, const shell::Rect& r) {
  const TextWindow& w = state.text.window;
  TextLayer& layer = state.text.layer;
  // Coverage stays empty until the layer is first allocated.
  if (layer.coverage.empty()) return;
  shell::Rect c = r;
  c.right = std::min(c.right, layer.width);
  c.bottom = std::min(c.bottom, layer.height);
  if (c.Empty()) return;
  ShadowRule shadow = WindowShadow(w, w.shadow != 0);
  // An offset shadow gets its own pass before any glyph is drawn; in a single pass the shadow of
  // one glyph could darken another already painted.
  if (shadow.on && shadow.offsetSet) {
    for (int32_t y = c.top; y < c.bottom; ++y) {
      int64_t ty = int64_t{y} + shadow.dy;
      if (ty < c.top || ty >= c.bottom) continue;
      const uint8_t* a = layer.coverage.data() + static_cast<size_t>(y) * layer.width;
      uint8_t* row = target.Row(static_cast<int32_t>(ty));
      for (int32_t x = c.left; x < c.right; ++x) {
        int64_t tx = int64_t{x} + shadow.dx;
        if (!a[x] || tx < c.left || tx >= c.right) continue;
        // Coverage 255 keeps nothing and leaves black; coverage 64 keeps 191/255, about three
        // quarters of the background.
        uint8_t keep = static_cast<uint8_t>(255 - a[x]);
        uint8_t* p = row + 3 * tx;
        p[0] = Mul(p[0], keep);
        p[1] = Mul(p[1], keep);
        p[2] = Mul(p[2], keep);
      }
    }
  }
  // The default shadow falls one pixel to the right and fits into the glyph pass: going left to
  // right, a pixel darkens its neighbour before that neighbour is blended, so glyph colour still
  // lands on top.
  bool neighbour = shadow.on && !shadow.offsetSet;
  for (int32_t y = c.top; y < c.bottom; ++y) {
    const uint8_t* a = layer.coverage.data() + static_cast<size_t>(y) * layer.width;
    const uint8_t* plane = layer.colourPlane.Row(y);
    uint8_t* row = target.Row(y);
    for (int32_t x = c.left; x < c.right; ++x) {
      uint8_t alpha = a[x];
      if (!alpha) continue;
      uint8_t keep = static_cast<uint8_t>(255 - alpha);
      uint8_t* p = row + 3 * x;
      const uint8_t* s = plane + 3 * x;
      // The plane's colour is already multiplied by coverage and is added as it is. At coverage
      // 128 a white glyph stores 128; over a background of 200 that gives about 100 + 128 = 228.
      // The min catches rounding above 255.
      p[0] = static_cast<uint8_t>(std::min(255, Mul(p[0], keep) + s[0]));
      p[1] = static_cast<uint8_t>(std::min(255, Mul(p[1], keep) + s[1]));
      p[2] = static_cast<uint8_t>(std::min(255, Mul(p[2], keep) + s[2]));
      if (neighbour && x + 1 < c.right) {
        uint8_t* n = p + 3;
        n[0] = Mul(n[0], keep);
        n[1] = Mul(n[1], keep);
        n[2] = Mul(n[2], keep);
      }
    }
  }
}

}  // namespace

void DrawTextWindow(EngineState& state, const PixelView& target, const shell::Rect& region) {
  TextWindow& w = state.text.window;
  if (!w.textMode || NoPixels(target)) return;
  shell::Rect r = WindowRect(w);
  r.left = std::max(r.left, region.left);
  r.top = std::max(r.top, region.top);
  r.right = std::min(r.right, region.right);
  r.bottom = std::min(r.bottom, region.bottom);
  // The painting loops index rows and pixels unchecked, so the rectangle must lie inside the
  // target by now.
  r = ClipToView(target, r);
  if (r.Empty()) return;
  DrawWindowBackground(state, target, r);
  // The background is still painted in both cases; only the page's text is left out.
  if (w.textHidden || state.text.lookbackOpen) return;
  DrawLayerText(state, target, r);
}

void HideTextWindowForChange(EngineState& state, bool standing_picture_change) {
  const TextWindow& w = state.text.window;
  if (w.eraseMode == 0) return;
  if (standing_picture_change && w.keepForStandingPictures) return;
  HideTextWindowNow(state);
}

void HideTextWindowNow(EngineState& state) {
  TextWindow& w = state.text.window;
  if (!w.displayed) return;
  // Both flags must drop before the refresh, which paints the window by requestedVisible and would
  // otherwise put it back.
  w.requestedVisible = 0;
  w.displayed = 0;
  RefreshTextArea(state, w.x1, w.y1, w.x2, w.y2, true);
}

void ShowTextWindowIfHidden(EngineState& state) {
  TextWindow& w = state.text.window;
  if (w.displayed) return;
  // displayed is left to the painting itself: with textMode 0 nothing is drawn, it stays 0, and
  // the next call tries again.
  w.requestedVisible = 1;
  RefreshTextArea(state, w.x1, w.y1, SaturatingAdd(w.x2, 2), SaturatingAdd(w.y2, 2), true);
}

void PresentTextWindow(EngineState& state) {
  PresentDisplay(state, WindowRect(state.text.window));
}

void RepaintTextWindow(EngineState& state) {
  TextWindow& w = state.text.window;
  if (!w.displayed) return;
  RefreshTextArea(state, w.x1, w.y1, SaturatingAdd(w.x2, 2), SaturatingAdd(w.y2, 2), false);
}

void ClearTextPage(EngineState& state) {
  TextState& t = state.text;
  t.cursorColumn = 0;
  t.cursorLine = 0;
  t.pageButtons.clear();
  // Button numbers restart with each page from the script's chosen first number.
  t.nextTextButtonNumber = t.textButtonStart;
  t.pageSkip = 0;
  ClearTextLayer(state);
  // The one place here where a face chosen by the font command takes effect.
  t.window.faceName = t.window.nextFaceName;
  RepaintTextWindow(state);
}

}  // namespace tarv
