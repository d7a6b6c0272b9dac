// Drawing onto the display surface and showing it, and the screen copies.
#include <gtest/gtest.h>

#include "graphics/effect_frame.h"
#include "graphics/picture_stretch.h"
#include "graphics/screen_surfaces.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

class OffscreenCommands : public SceneTest {};

TEST_F(OffscreenCommands, DrawfillShowsOnDrawAndTheNextDisplayStepBringsTheSceneBack) {
  SetBackground(SolidPicture(64, 48, 0x123456));
  Run("drawfill 255,128,1");
  // The arguments are red, green, blue in decimal: 255, 128, 1 gives 0xFF8001. The far corner
  // shows that the fill reaches the last column and row.
  EXPECT_EQ(Display(63, 47), Rgb(0xFF8001));
  EXPECT_EQ(Window(0, 0), Rgb(0));  // not shown before draw
  EXPECT_TRUE(platform.frames.empty());
  Run("draw");
  ASSERT_EQ(platform.frames.size(), 1u);
  EXPECT_EQ(Window(0, 0), Rgb(0xFF8001));
  EXPECT_EQ(Window(63, 47), Rgb(0xFF8001));
  // Only the marked part is composed anew.
  state.graphics.scene.dirty = {10, 10, 19, 19};
  // The right and bottom edges of the dirty rectangle count as inside it: pixel 19 gets the
  // background back, while 20 and 9 keep the fill colour left in the window by draw.
  Run("print 1");
  EXPECT_EQ(Window(10, 10), Rgb(0x123456));
  EXPECT_EQ(Window(19, 19), Rgb(0x123456));
  EXPECT_EQ(Window(20, 20), Rgb(0xFF8001));
  EXPECT_EQ(Window(9, 9), Rgb(0xFF8001));
}

TEST_F(OffscreenCommands, DrawclearAndDrawbgFillTheDisplay) {
  // Each pixel carries its own x and y, so a shifted or flipped copy would be noticed. The
  // constant 1 keeps pixel (0, 0) distinct from the black that drawclear leaves.
  SetBackground(MakePicture(64, 48, [](int32_t x, int32_t y) {
    return Pixel{1, uint8_t(x), uint8_t(y)};
  }));
  Run("drawfill 9,9,9:drawclear");
  EXPECT_EQ(Display(5, 5), Rgb(0));
  Run("drawbg");
  EXPECT_EQ(Display(63, 47), (Pixel{1, 63, 47}));
  EXPECT_EQ(Display(0, 0), (Pixel{1, 0, 0}));
}

TEST_F(OffscreenCommands, DrawspKeepsTheCellAndAlphaItWasGiven) {
  Surface cells =
      MakePicture(4, 2, [](int32_t x, int32_t) { return x < 2 ? Rgb(0xFF) : Rgb(0xC8C8C8); });
  cells.mode = kModeCopy;
  // Two cells in a picture four wide make each cell 2 by 2: cell 0 is pure blue, cell 1 is grey
  // 200.
  cells.cellCount = 2;
  PutSprite(12, std::move(cells), 0, 0);
  FillSurface(state.graphics.scene.displaySurface, 0x646464);
  // Cell 5 does not exist, so the last one, 1, is used. At (62, 46) its four pixels fill the
  // bottom right corner of the display.
  Run("drawsp 12,5,128,62,46");
  // A reference, not a copy, so the checks after the second drawsp see the values that command
  // stored in the sprite.
  const Surface& s = state.graphics.scene.sprites[12].surface;
  EXPECT_EQ(s.cell, 1);
  EXPECT_EQ(s.alpha, 128);
  // Alpha 128 weighs the sprite's 200 by 128 and the display's 100 (0x64) by the remaining 127.
  const uint8_t mixed = static_cast<uint8_t>(T(200, 128) + T(100, 127));
  EXPECT_EQ(Display(62, 46), (Pixel{mixed, mixed, mixed}));
  EXPECT_EQ(Display(63, 47), (Pixel{mixed, mixed, mixed}));  // cut at the last column and row
  EXPECT_EQ(Display(61, 46), Rgb(0x646464));
  // Both values are out of range and get clamped: cell -3 to 0 and alpha 300 to 255, which leaves
  // nothing of the grey underneath.
  Run("drawsp 12,-3,300,0,0");
  EXPECT_EQ(s.cell, 0);
  EXPECT_EQ(s.alpha, 255);
  EXPECT_EQ(Display(0, 0), Rgb(0xFF));
}

TEST_F(OffscreenCommands, DrawtextPaintsTheTextWindowOntoTheDisplayOnly) {
  TextWindow& w = state.text.window;
  w.x1 = 10, w.y1 = 12, w.x2 = 19, w.y2 = 21;  // inclusive corners
  w.background = 0x808080;
  FillSurface(state.graphics.scene.displaySurface, 0xC8C8C8);
  Run("drawtext");
  // The window colour works as a filter: each display channel, 200, is scaled by the matching
  // window channel, 128, instead of being replaced by it.
  const uint8_t filtered = T(200, 128);
  EXPECT_EQ(Display(10, 12), (Pixel{filtered, filtered, filtered}));
  EXPECT_EQ(Display(19, 21), (Pixel{filtered, filtered, filtered}));
  EXPECT_EQ(Display(20, 21), Rgb(0xC8C8C8));
  EXPECT_EQ(Display(19, 22), Rgb(0xC8C8C8));
  EXPECT_EQ(Display(9, 12), Rgb(0xC8C8C8));
  EXPECT_TRUE(platform.frames.empty());
}

TEST_F(OffscreenCommands, OfscpyTakesWhatTheWindowShows) {
  FillSurface(state.graphics.scene.sceneBuffer, 0x0A0B0C);
  // The colour has to be put into the window first, because ofscpy reads from there and not from
  // the scene buffer.
  CopyToWindow(state, state.graphics.scene.sceneBuffer, ScreenRect(state));
  Run("ofscpy");
  EXPECT_EQ(Display(0, 0), Rgb(0x0A0B0C));
  // Clearing first keeps the result of the earlier ofscpy from satisfying the check; ofscopy is a
  // second spelling of the command.
  Run("drawclear:ofscopy");
  EXPECT_EQ(Display(63, 47), Rgb(0x0A0B0C));
}

TEST_F(OffscreenCommands, BgcpyMakesTheShownScreenTheBackground) {
  Surface shown = MakePicture(64, 48, [](int32_t x, int32_t y) {
    return Pixel{7, uint8_t(x), uint8_t(y)};
  });
  CopyToWindow(state, shown, ScreenRect(state));
  // A leftover tag is planted so that the test can see bgcpy clear it on the surface, while the
  // scene's own backgroundTag becomes "*bgcpy".
  state.graphics.scene.backgroundSurface.tag = "old.bmp";
  Run("bgcpy");
  const SceneState& scene = state.graphics.scene;
  EXPECT_EQ(scene.backgroundTag, "*bgcpy");
  EXPECT_TRUE(scene.backgroundSurface.tag.empty());
  EXPECT_EQ(Display(63, 0), (Pixel{7, 63, 0}));
  EXPECT_EQ(PixelAt(scene.backgroundSurface, 63, 47), (Pixel{7, 63, 47}));
  // The scene composed later shows the copy, also after a reload of the layers.
  Run("spreload -1:bg \"*bgcpy\",1");
  // Naming "*bgcpy" in bg has to bring back the copied pixels, as no picture file of that name
  // exists here.
  EXPECT_EQ(Window(40, 30), (Pixel{7, 40, 30}));
  Run("bgcopy");
  EXPECT_EQ(scene.backgroundTag, "*bgcpy");
}

TEST_F(OffscreenCommands, BgcpyUnderABgaliaPlacementKeepsThePlacedPart) {
  Run("bgalia 10,5,20,8", true);
  Surface shown = MakePicture(64, 48, [](int32_t x, int32_t y) {
    return Pixel{7, uint8_t(x), uint8_t(y)};
  });
  CopyToWindow(state, shown, ScreenRect(state));
  Run("bgcpy");
  const Surface& bg = state.graphics.scene.backgroundSurface;
  // The background takes the size of the placement, 20 by 8, not that of the screen. Its pixel (x,
  // y) comes from window pixel (10 + x, 5 + y), so (19, 7) holds what was at (29, 12).
  EXPECT_EQ((std::array{bg.width, bg.height}), (std::array{20, 8}));
  EXPECT_EQ(PixelAt(bg, 0, 0), (Pixel{7, 10, 5}));
  EXPECT_EQ(PixelAt(bg, 19, 7), (Pixel{7, 29, 12}));
}

TEST_F(OffscreenCommands, BltWithoutAButtonSheetDrawsNothing) {
  // Both argument forms are tried, without and with a source size, since each has to cope with the
  // empty sheet.
  Run("blt 0,0,10,10,0,0");
  Run("blt 0,0,10,10,0,0,5,5");
  EXPECT_TRUE(platform.frames.empty());
}

TEST_F(OffscreenCommands, BltStretchesFromTheButtonSheetOntoTheWindowAndShowsIt) {
  state.text.buttons.hoverPicture = MakePicture(8, 4, [](int32_t x, int32_t y) {
    return Pixel{uint8_t(x), uint8_t(y), 77};
  });
  Run("blt 10,20,4,2,2,1");  // the same size: (2, 1) .. (5, 2)
  ASSERT_EQ(platform.frames.size(), 1u);
  EXPECT_EQ(Window(10, 20), (Pixel{2, 1, 77}));
  EXPECT_EQ(Window(13, 21), (Pixel{5, 2, 77}));
  EXPECT_EQ(Window(14, 21), Rgb(0));
  EXPECT_EQ(Window(13, 22), Rgb(0));
  Run("blt 0,0,4,4,0,0,2,2");  // doubled
  // Target pixel 3 reads source 3 * 2 / 4 = 1, and target pixel 1 reads 1 * 2 / 4 = 0, rounded
  // down.
  EXPECT_EQ(Window(3, 3), (Pixel{1, 1, 77}));
  EXPECT_EQ(Window(1, 1), (Pixel{0, 0, 77}));
  EXPECT_EQ(Display(3, 3), Rgb(0));  // straight onto the window
}

// blt's stretch: each target pixel takes the source pixel its position
// falls on, (x - left) * source width / target width.
TEST(StretchCopy, EachTargetPixelTakesTheSourcePixelItFallsOn) {
  Surface source = MakePicture(4, 2, [](int32_t x, int32_t y) {
    return Pixel{uint8_t(x), uint8_t(y), 9};
  });
  Surface target = SolidPicture(8, 4, 0);
  // Right and bottom are exclusive here: three source columns go to six target columns. The target
  // rectangle ends at row 5 but the picture has four rows, so the returned rectangle ends at 4.
  const shell::Rect drawn = StretchCopy(source, {1, 0, 4, 2}, TargetOf(target), {2, 1, 8, 5});
  EXPECT_EQ((std::array{drawn.left, drawn.top, drawn.right, drawn.bottom}),
            (std::array{2, 1, 8, 4}));
  // Six columns from three: 1 1 2 2 3 3; the rows (cut at 4) from 0 0 1.
  const uint8_t columns[] = {1, 1, 2, 2, 3, 3};
  for (int32_t x = 2; x < 8; ++x) {
    EXPECT_EQ(PixelAt(target, x, 1), (Pixel{columns[x - 2], 0, 9})) << x;
    EXPECT_EQ(PixelAt(target, x, 3), (Pixel{columns[x - 2], 1, 9})) << x;
  }
  EXPECT_EQ(PixelAt(target, 1, 1), Rgb(0));
  EXPECT_EQ(PixelAt(target, 4, 0), Rgb(0));
  // A source rectangle past the picture leaves those target pixels alone.
  Surface untouched = SolidPicture(4, 4, 0x010203);
  StretchCopy(source, {3, 0, 5, 1}, TargetOf(untouched), {0, 0, 2, 1});
  // Column 3 is the last one of the source; the next target pixel would need column 4 and so keeps
  // its old colour.
  EXPECT_EQ(PixelAt(untouched, 0, 0), (Pixel{3, 0, 9}));
  EXPECT_EQ(PixelAt(untouched, 1, 0), Rgb(0x010203));
}

TEST(StretchAveraged, EachTargetPixelIsTheMeanOfWhatItCovers) {
  Surface source = MakePicture(4, 2, [](int32_t x, int32_t y) {
    return Pixel{uint8_t(10 * x + 100 * y), 0, 255};
  });
  Surface halved = SolidPicture(2, 1, 0);
  StretchAveraged(TargetOf(source), TargetOf(halved));
  // (0 + 10 + 100 + 110) / 4 = 55; (20 + 30 + 120 + 130) / 4 = 75.
  EXPECT_EQ(PixelAt(halved, 0, 0), (Pixel{55, 0, 255}));
  EXPECT_EQ(PixelAt(halved, 1, 0), (Pixel{75, 0, 255}));
  // When enlarging, a target pixel covers part of just one source pixel: (7, 3) lies in (3, 1), 30
  // + 100 = 130, and (2, 1) in (1, 0), 10.
  Surface doubled = SolidPicture(8, 4, 0);
  StretchAveraged(TargetOf(source), TargetOf(doubled));
  EXPECT_EQ(PixelAt(doubled, 7, 3), (Pixel{130, 0, 255}));
  EXPECT_EQ(PixelAt(doubled, 2, 1), (Pixel{10, 0, 255}));
}

}  // namespace
}  // namespace tarv::testing
