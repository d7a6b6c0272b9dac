// Stand-ins for the scene composition until it is in place: the display is
// the window picture itself, composition paints the area black and the
// text window over it, transitions are immediate, pictures do not load.
#include "graphics/image_loader.h"
#include "shell/platform/platform.h"
#include "text/scene_seam.h"
#include "text/text_window_ops.h"

namespace tarv {

// Drawing goes straight into the window's own picture, so presenting needs no copy, only the area
// to show.
PixelView DisplayPixels(EngineState& state) {
  return ViewOf(state.platform->WindowPicture());
}

void PresentDisplay(EngineState& state, const shell::Rect& area) {
  state.platform->Present(area);
}

// Clears the area to black, then draws the text window over it if it is requested. Other scene
// layers are not drawn.
void ComposeIntoDisplay(EngineState& state, const shell::Rect& area) {
  PixelView view = DisplayPixels(state);
  shell::Rect r = ClipToView(view, area);
  for (int32_t y = r.top; y < r.bottom; ++y) {
    uint8_t* row = view.Row(y);
    // Counts bytes, three to a pixel.
    for (int32_t x = 3 * r.left; x < 3 * r.right; ++x) row[x] = 0;
  }
  if (state.text.window.requestedVisible) DrawTextWindow(state, view, r);
}

void RefreshTextArea(EngineState& state, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     bool /*window_effect*/) {
  // The corners passed in are inclusive, so one is added for the exclusive right and bottom edges.
  shell::Rect r{left, top, right + 1, bottom + 1};
  // Composing has to come before presenting, or the old pixels would be shown.
  ComposeIntoDisplay(state, r);
  PresentDisplay(state, r);
}

void RunAnimationStep(EngineState& /*state*/) {}

int32_t PictureCellWidth(const Surface& picture) {
  int32_t cells = picture.cellCount > 0 ? picture.cellCount : 1;
  int32_t w = picture.width / cells;
  // In mode 1 only the left half of a cell is visible: a 200 pixel picture with 2 cells has cells
  // of 100 and a visible width of 50.
  return picture.mode == 1 ? w / 2 : w;
}

void DrawPictureCell(EngineState& /*state*/, const PixelView& target, const Surface& picture,
                     int32_t x, int32_t y, const shell::Rect& clip) {
  if (picture.bitsPerPixel != 24 || picture.pixels.empty()) return;
  shell::Rect c = ClipToView(target, clip);
  int32_t cw = PictureCellWidth(picture);
  // A cell number past the end falls back to the last cell.
  int32_t cell = picture.cell < picture.cellCount ? picture.cell : picture.cellCount - 1;
  // Cells are stepped by their full width, not the visible one, so in mode 1 the right half of
  // each is passed over.
  int32_t full_cell = picture.width / (picture.cellCount > 0 ? picture.cellCount : 1);
  int32_t sx0 = cell * full_cell;
  // The transparent colour is the top left pixel of the whole picture, whichever cell is drawn.
  const uint8_t* key = picture.Row(0);
  for (int32_t j = 0; j < picture.height; ++j) {
    int32_t ty = y + j;
    if (ty < c.top || ty >= c.bottom) continue;
    const uint8_t* src = picture.Row(j);
    uint8_t* dst = target.Row(ty);
    for (int32_t i = 0; i < cw; ++i) {
      int32_t tx = x + i;
      if (tx < c.left || tx >= c.right) continue;
      const uint8_t* s = src + 3 * (sx0 + i);
      // Only mode 0 leaves out pixels of that colour; other modes copy the visible part opaquely.
      if (picture.mode == 0 && s[0] == key[0] && s[1] == key[1] && s[2] == key[2]) continue;
      dst[3 * tx] = s[0];
      dst[3 * tx + 1] = s[1];
      dst[3 * tx + 2] = s[2];
    }
  }
}

void LoadPicture(EngineState& state, const std::string& tag, Surface& picture) {
  LoadImage(state, picture, tag);
}

void SetWindowChipVisible(EngineState& /*state*/, int32_t /*sprite*/, bool /*visible*/) {}

}  // namespace tarv
