// RefreshScene: the drawing order of the layers, the filters, the region it
// composes, and DirtyRect.
#include <gtest/gtest.h>

#include "graphics/composition.h"
#include "graphics/dirty_rect.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

constexpr uint32_t kSky = 0x3366CC;

class SceneCompose : public SceneTest {
 protected:
  // With a full-size background in place, a pixel that no layer draws reads as kSky.
  SceneCompose() { SetBackground(SolidPicture(64, 48, kSky)); }
  // A null area composes the whole scene, whatever the dirty rectangle holds.
  void Compose() { RefreshScene(state, nullptr); }
};

// humanZ is left at its default first, which lies between 10 and 600 and so splits the two
// sprites. Raising it to 700 brings sprite 600 in front of the standing picture at the same pixel.
TEST_F(SceneCompose, SpritesAboveHumanZAreBehindTheStandingPictures) {
  PutStanding(1, SolidPicture(10, 10, 0x00FF00), 10, 10);
  PutSprite(600, SolidPicture(4, 4, 0xFF0000), 12, 12);
  PutSprite(10, SolidPicture(4, 4, 0x0000FF), 16, 16);
  Compose();
  EXPECT_EQ(Scene(13, 13), Rgb(0x00FF00));
  EXPECT_EQ(Scene(17, 17), Rgb(0x0000FF));
  EXPECT_EQ(Scene(5, 5), Rgb(kSky));
  state.graphics.scene.humanZ = 700;  // now both are in front
  Compose();
  EXPECT_EQ(Scene(13, 13), Rgb(0xFF0000));
}

// Pixel (3, 3) lies in sprites 5 and 4, and (23, 23) in 900 and 800. The lower number wins in both
// pairs, on either side of the standing pictures.
TEST_F(SceneCompose, LowerNumbersAreInFront) {
  PutSprite(5, SolidPicture(4, 4, 0x111111), 0, 0);
  PutSprite(4, SolidPicture(4, 4, 0x222222), 2, 2);
  PutSprite(900, SolidPicture(4, 4, 0x333333), 20, 20);
  PutSprite(800, SolidPicture(4, 4, 0x444444), 22, 22);
  Compose();
  EXPECT_EQ(Scene(3, 3), Rgb(0x222222));
  EXPECT_EQ(Scene(1, 1), Rgb(0x111111));
  EXPECT_EQ(Scene(23, 23), Rgb(0x444444));
}

struct OrderCase {
  const char* order;
  uint32_t front;
};

class StandingOrder : public SceneCompose, public ::testing::WithParamInterface<OrderCase> {};

// The squares cover 4 to 11, 6 to 13 and 8 to 15 on both axes, so (9, 9) lies in all three and
// shows the frontmost. Slots 0, 1 and 2 answer to l, c and r.
TEST_P(StandingOrder, FirstLetterIsFrontmost) {
  PutStanding(0, SolidPicture(8, 8, 0x0000AA), 4, 4);
  PutStanding(1, SolidPicture(8, 8, 0x00AA00), 6, 6);
  PutStanding(2, SolidPicture(8, 8, 0xAA0000), 8, 8);
  state.graphics.scene.standingOrder = GetParam().order;
  Compose();
  EXPECT_EQ(Scene(9, 9), Rgb(GetParam().front));
}

// An empty order puts slot 2 in front, the same as "rcl", and capital letters count like small
// ones.
const OrderCase kOrders[] = {
    {"", 0xAA0000}, {"lcr", 0x0000AA}, {"rcl", 0xAA0000}, {"CLR", 0x00AA00}, {"lrc", 0x0000AA}};
INSTANTIATE_TEST_SUITE_P(Orders, StandingOrder, ::testing::ValuesIn(kOrders));

TEST_F(SceneCompose, AllSpritesHiddenTakesTheStandingPicturesToo) {
  PutStanding(0, SolidPicture(8, 8, 0x0000AA), 0, 0);
  PutSprite(3, SolidPicture(4, 4, 0x222222), 20, 0);
  state.graphics.scene.allSpritesHidden = 1;
  Compose();
  EXPECT_EQ(Scene(1, 1), Rgb(kSky));
  EXPECT_EQ(Scene(21, 1), Rgb(kSky));
}

TEST_F(SceneCompose, HiddenRangeAndHiddenSpritesAreLeftOut) {
  PutSprite(3, SolidPicture(4, 4, 0x222222), 0, 0);
  PutSprite(4, SolidPicture(4, 4, 0x333333), 10, 0);
  PutSprite(5, SolidPicture(4, 4, 0x444444), 20, 0, /*visible=*/0);
  // Both ends of the range belong to it, so 4 to 4 hides just sprite 4. Sprite 5 lies outside the
  // range and is left out by its own visible flag.
  state.graphics.scene.hiddenFirst = 4;
  state.graphics.scene.hiddenLast = 4;
  Compose();
  EXPECT_EQ(Scene(1, 1), Rgb(0x222222));
  EXPECT_EQ(Scene(11, 1), Rgb(kSky));
  EXPECT_EQ(Scene(21, 1), Rgb(kSky));
}

// Alpha 255 counts as fully opaque, so a sprite of the screen's size decides every pixel, and the
// result may not depend on whether the layers under it are drawn. Once hidden, it must not keep
// the background from being drawn.
TEST_F(SceneCompose, CoveringSpriteGivesTheSameScene) {
  PutSprite(2, SolidPicture(64, 48, 0x123456), 0, 0).surface.alpha = 255;
  Compose();
  EXPECT_EQ(Scene(0, 0), Rgb(0x123456));
  EXPECT_EQ(Scene(63, 47), Rgb(0x123456));
  // Hidden, it no longer stands in for the background.
  state.graphics.scene.allSpritesHidden = 1;
  Compose();
  EXPECT_EQ(Scene(63, 47), Rgb(kSky));
}

// A picture of full size covers the screen but not what lies behind it. If the background were
// skipped on its size alone, the white put into the buffer would blend in instead of the sky.
TEST_F(SceneCompose, TranslucentFullScreenStandingPictureBlendsOverTheBackground) {
  PutStanding(1, SolidPicture(64, 48, 0xFF0000), 0, 0).surface.mode = 3;
  state.graphics.scene.standing[1].surface.alpha = 128;
  // Whatever the scene held before must not show through.
  FillSurface(state.graphics.scene.sceneBuffer, 0xFFFFFF);
  Compose();
  const Pixel sky = Rgb(kSky);
  // The picture is pure red, so blue and green come from the sky alone, at weight 255 - 128 = 127.
  const Pixel expected{T(sky.blue, 127), T(sky.green, 127),
                       static_cast<uint8_t>(T(0xFF, 128) + T(sky.red, 127))};
  EXPECT_EQ(Scene(0, 0), expected);
  EXPECT_EQ(Scene(63, 47), expected);
}

// The background fills columns 10 to 15 and rows 5 to 8, and the rest is black, not the old scene.
// It starts with the picture's own top left corner and is cut, not scaled, to 6 x 4.
TEST_F(SceneCompose, BgaliaPlacesTheBackgroundOnBlack) {
  SceneState& scene = state.graphics.scene;
  scene.bgaliaX = 10;
  scene.bgaliaY = 5;
  scene.bgaliaWidth = 6;
  scene.bgaliaHeight = 4;
  // Each pixel carries its own coordinates in blue and green, so scene (15, 8) must read 5 and 3.
  SetBackground(MakePicture(20, 20, [](int32_t x, int32_t y) {
    return Pixel{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 77};
  }));
  Compose();
  EXPECT_EQ(Scene(9, 5), Rgb(0));
  EXPECT_EQ(Scene(10, 5), (Pixel{0, 0, 77}));
  EXPECT_EQ(Scene(15, 8), (Pixel{5, 3, 77}));
  EXPECT_EQ(Scene(16, 8), Rgb(0));
  EXPECT_EQ(Scene(15, 9), Rgb(0));
}

struct FilterCase {
  const char* name;
  int32_t nega;
  bool mono;
};

class Filters : public SceneCompose, public ::testing::WithParamInterface<FilterCase> {};

// negaMode 1 inverts before the tone and 2 after it. The order shows in the grey: 30, 100, 200
// averages to 110, but inverted first it is 225, 155, 55 and averages to 145.
TEST_P(Filters, InvertAndToneInTheirOrder) {
  const FilterCase& c = GetParam();
  const Pixel p{30, 100, 200};
  SetBackground(SolidPicture(64, 48, 200u << 16 | 100u << 8 | 30u));
  SceneState& scene = state.graphics.scene;
  scene.negaMode = c.nega;
  scene.monochrome = c.mono;
  scene.toneRed = 255;
  scene.toneGreen = 128;
  scene.toneBlue = 10;
  Pixel expected = p;
  auto invert = [](Pixel q) {
    return Pixel{static_cast<uint8_t>(255 - q.blue), static_cast<uint8_t>(255 - q.green),
                 static_cast<uint8_t>(255 - q.red)};
  };
  if (c.nega == 1) expected = invert(expected);
  if (c.mono) {
    uint32_t g = (uint32_t{expected.blue} + expected.green + expected.red) / 3;
    // Pixel takes blue first, so the tones stand in the order 10, 128, 255, the reverse of red,
    // green, blue.
    expected = {T(g, 10), T(g, 128), T(g, 255)};
  }
  if (c.nega == 2) expected = invert(expected);
  Compose();
  EXPECT_EQ(Scene(7, 7), expected);
}

const FilterCase kFilters[] = {{"NegaBeforeTone", 1, true},
                               {"NegaAfterTone", 2, true},
                               {"ToneOnly", 0, true},
                               {"NegaOnly", 1, false},
                               {"None", 0, false}};
INSTANTIATE_TEST_SUITE_P(Cases, Filters, ::testing::ValuesIn(kFilters),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneCompose, AreaComposesOnePixelMoreEachWay) {
  // The first full compose leaves sky everywhere, so after the white background is set, white
  // marks just the pixels composed again.
  Compose();
  SetBackground(SolidPicture(64, 48, 0xFFFFFF));
  DirtyRect area{2, 3, 5, 6};
  RefreshScene(state, &area);
  EXPECT_EQ(Scene(2, 3), Rgb(0xFFFFFF));
  // The area ends at (5, 6), yet (6, 7) is composed too. The extra pixel lies right and below
  // only: column 1 keeps the sky.
  EXPECT_EQ(Scene(6, 7), Rgb(0xFFFFFF));
  EXPECT_EQ(Scene(7, 7), Rgb(kSky));
  EXPECT_EQ(Scene(6, 8), Rgb(kSky));
  EXPECT_EQ(Scene(1, 3), Rgb(kSky));
  // At the screen's edge the region is cut.
  DirtyRect edge{60, 44, 63, 47};
  RefreshScene(state, &edge);
  EXPECT_EQ(Scene(63, 47), Rgb(0xFFFFFF));
}

TEST_F(SceneCompose, MarkDirtyGrowsAndStaysOnScreen) {
  DirtyRect& d = state.graphics.scene.dirty;
  MarkDirty(state, 10, 10, 20, 20);
  EXPECT_EQ((std::array{d.left, d.top, d.right, d.bottom}), (std::array{10, 10, 20, 20}));
  MarkDirty(state, -5, 15, 30, 100);
  // The second mark joins the first before the limits apply: the left edge -5 becomes 0, the
  // bottom 100 becomes 47, and the top stays 10 from the first mark.
  EXPECT_EQ((std::array{d.left, d.top, d.right, d.bottom}), (std::array{0, 10, 30, 47}));
  // d refers to the scene's own rectangle, so this empties it and the next mark does not join the
  // earlier ones.
  d = {};
  // A sprite's rectangle is one pixel wider and taller than its cell.
  SpriteSlot& s = PutSprite(1, SolidPicture(8, 5, 0), 3, 4);
  s.surface.cellCount = 2;
  MarkSpriteDirty(state, s);
  // Two cells make each 8 / 2 = 4 wide, so the right edge is 3 + 4 + 1 = 8 and the bottom 4 + 5 +
  // 1 = 10.
  EXPECT_EQ((std::array{d.left, d.top, d.right, d.bottom}), (std::array{3, 4, 8, 10}));
}

}  // namespace
}  // namespace tarv::testing
