// The extended sprite commands run from script lines, in process: what they
// store, the rectangles they mark and where the sprites land in the scene.
#include <gtest/gtest.h>

#include "graphics/composition.h"
#include "graphics/dirty_rect.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

// Runs extended sprite commands as script lines and checks three results: the values stored in the
// sprite, the dirty rectangle, and the pixels of the scene or display. Placement commands only
// change state and mark the rectangle, so tests that read scene pixels call Compose afterwards.
// The draw commands write to the display surface at once and are checked there without it.
// Positions are sprite centres, and the marked rectangle is a square around the centre large
// enough for a turned picture.
std::array<int32_t, 4> Dirty(const EngineState& state) {
  const DirtyRect& d = state.graphics.scene.dirty;
  return {d.left, d.top, d.right, d.bottom};
}

class ExtendedSprites : public SceneTest {
 protected:
  ExtendedSprites() {
    folder.WriteBmp("red.bmp", 4, 4, [](int32_t, int32_t) { return 0xFF0000u; });
    folder.WriteBmp("blue.bmp", 4, 4, [](int32_t, int32_t) { return 0x0000FFu; });
    folder.WriteBmp("tall.bmp", 3, 4, [](int32_t, int32_t) { return 0x00FF00u; });
  }
  // Returns a reference into the state, so a sprite held by a test shows the effect of commands
  // run later.
  const ExtendedSprite& Sprite(int32_t n) { return state.graphics.scene.extendedSprites[n]; }
  void Compose() {
    // Emptied so that marks left by earlier commands can't influence what is drawn.
    state.graphics.scene.dirty = {};
    RefreshScene(state, nullptr);
  }

  WorkingFolder folder;
};

TEST_F(ExtendedSprites, Lsp2StoresThePlacementAndMarksTheSquareAroundTheCentre) {
  Run("lsp2 7,\"tall.bmp\",20,21,100,100,30");
  const ExtendedSprite& s = Sprite(7);
  EXPECT_EQ(s.tag, "tall.bmp");
  EXPECT_EQ((std::array{s.x, s.y, s.scaleX, s.scaleY, s.angle}),
            (std::array{20, 21, 100, 100, 30}));
  EXPECT_EQ(s.visible, 1);
  EXPECT_EQ(s.additive, 0);
  EXPECT_EQ(s.surface.alpha, 255);
  // 3 x 4: hypot 5, half side (5 + 1) / 2 = 3.
  EXPECT_EQ(Dirty(state), (std::array{17, 18, 23, 24}));
}

TEST_F(ExtendedSprites, HiddenAndAddedFormsSetTheirFlagsAndTheAlphaArgument) {
  Run("lsph2add 1,\":c;red.bmp\",10,10,100,100,0,77");
  EXPECT_EQ(Sprite(1).visible, 0);
  EXPECT_EQ(Sprite(1).additive, 1);
  EXPECT_EQ(Sprite(1).surface.alpha, 77);
  // A hidden sprite marks nothing when it is loaded.
  EXPECT_TRUE(state.graphics.scene.dirty.Empty());
  // An alpha of 300 is limited to 255.
  Run("lsp2add 2,\":c;red.bmp\",10,10,100,100,0,300");
  EXPECT_EQ(Sprite(2).visible, 1);
  EXPECT_EQ(Sprite(2).surface.alpha, 255);
  // Loading the same number again without the add form must clear the flag left by the first load.
  Run("lsph2 1,\":c;red.bmp\",10,10,100,100,0");
  EXPECT_EQ(Sprite(1).additive, 0);
}

// The lines may hold several commands joined by colons; the angle is the one stored after the last
// of them.
struct AngleCase {
  const char* lines;
  int32_t angle;
};

class ExtendedSpriteAngles : public ExtendedSprites,
                             public ::testing::WithParamInterface<AngleCase> {};

TEST_P(ExtendedSpriteAngles, MovesBringTheAngleBackWithOneCorrection) {
  // Starting at angle 0 makes the relative msp2 angle equal to the sum that gets corrected.
  Run("lsp2 0,\":c;red.bmp\",10,10,100,100,0");
  Run(GetParam().lines);
  EXPECT_EQ(Sprite(0).angle, GetParam().angle) << GetParam().lines;
}

// An angle of 360 or more loses 360 once and a negative one gains 360 once, with no full modulo.
// So 720 stays at 360 and -361 at -1, while two moves of 350 and 10 are corrected to 0.
const AngleCase kAngles[] = {
    {"amsp2 0,1,1,100,100,370", 10},
    {"amsp2 0,1,1,100,100,-10", 350},
    {"amsp2 0,1,1,100,100,359", 359},
    {"amsp2 0,1,1,100,100,360", 0},
    {"amsp2 0,1,1,100,100,-361", -1},
    {"msp2 0,0,0,0,0,720", 360},
    {"msp2 0,0,0,0,0,350:msp2 0,0,0,0,0,10", 0},
    {"msp2 0,0,0,0,0,-1", 359},
};
INSTANTIATE_TEST_SUITE_P(Cases, ExtendedSpriteAngles, ::testing::ValuesIn(kAngles));

TEST_F(ExtendedSprites, Msp2AddsEveryValueAndLimitsTheAlpha) {
  Run("lsp2 3,\":c;red.bmp\",10,10,100,100,0");
  Run("msp2 3,5,-4,50,-20,10,-10");
  const ExtendedSprite& s = Sprite(3);
  // Scales add in percentage points, not as factors: 100 + 50 = 150 and 100 - 20 = 80.
  EXPECT_EQ((std::array{s.x, s.y, s.scaleX, s.scaleY, s.angle}), (std::array{15, 6, 150, 80, 10}));
  EXPECT_EQ(s.surface.alpha, 245);
  // 245 - 300 stops at 0 instead of wrapping.
  Run("msp2 3,0,0,0,0,0,-300");
  EXPECT_EQ(s.surface.alpha, 0);
  // The absolute form replaces the values, and its alpha has the same limits: 999 becomes 255.
  Run("amsp2 3,1,2,3,4,5,999");
  EXPECT_EQ((std::array{s.x, s.y, s.scaleX, s.scaleY, s.angle}), (std::array{1, 2, 3, 4, 5}));
  EXPECT_EQ(s.surface.alpha, 255);
}

TEST_F(ExtendedSprites, MovesMarkTheOldAndTheNewSquare) {
  Run("lsp2 3,\":c;red.bmp\",10,10,100,100,0");
  state.graphics.scene.dirty = {};
  // 4 x 4: hypot 5.65, half side 3; at 200 %: hypot 11.3, half side 6.
  Run("amsp2 3,30,20,200,200,0");
  // The union of the old square, 7 to 13 both ways, and the new one, 24 to 36 by 14 to 26. Without
  // the old part the sprite's former place would not be redrawn.
  EXPECT_EQ(Dirty(state), (std::array{7, 7, 36, 26}));
}

TEST_F(ExtendedSprites, Csp2ClearsOneKeepingItsCentreOrAllMovingThemAway) {
  Run("lsp2 3,\":c;red.bmp\",10,11,100,100,0:lsp2 4,\":c;red.bmp\",12,13,100,100,0");
  Run("csp2 3");
  EXPECT_TRUE(Sprite(3).tag.empty());
  EXPECT_TRUE(Sprite(3).surface.Empty());
  // Clearing one sprite frees its picture but leaves its position, whereas -1 also moves the
  // sprites to -1000, -1000.
  EXPECT_EQ(Sprite(3).x, 10);
  Run("csp2 -1");
  EXPECT_TRUE(Sprite(4).tag.empty());
  EXPECT_EQ((std::array{Sprite(4).x, Sprite(4).y}), (std::array{-1000, -1000}));
}

TEST_F(ExtendedSprites, Vsp2MarksOnlyAChange) {
  Run("lsph2 3,\":c;red.bmp\",10,10,100,100,0");
  // The sprite is already hidden, so setting 0 again must not cause a redraw.
  Run("vsp2 3,0");
  EXPECT_TRUE(state.graphics.scene.dirty.Empty());
  Run("vsp2 3,1");
  EXPECT_EQ(Sprite(3).visible, 1);
  EXPECT_EQ(Dirty(state), (std::array{7, 7, 13, 13}));
}

TEST_F(ExtendedSprites, LieAboveThePlainSpritesWithNumberZeroInFront) {
  PutSprite(0, SolidPicture(8, 8, 0x00FF00), 0, 0);
  // Centred 4 x 4 pictures: red covers 2 to 5 and blue 4 to 7 in both directions, so (4, 4) lies
  // in the overlap.
  Run("lsp2 1,\":c;red.bmp\",4,4,100,100,0:lsp2 0,\":c;blue.bmp\",6,6,100,100,0");
  Compose();
  EXPECT_EQ(Scene(0, 0), Rgb(0x00FF00));
  EXPECT_EQ(Scene(2, 2), Rgb(0xFF0000));  // sprite 1 over plain sprite 0
  EXPECT_EQ(Scene(4, 4), Rgb(0x0000FF));  // sprite 0 over sprite 1
  EXPECT_EQ(Scene(7, 7), Rgb(0x0000FF));
  Run("allsp2hide");
  Compose();
  EXPECT_EQ(Scene(4, 4), Rgb(0x00FF00));
  Run("allsp2resume");
  Compose();
  EXPECT_EQ(Scene(4, 4), Rgb(0x0000FF));
}

TEST_F(ExtendedSprites, AnAddedSpriteAddsOntoTheScene) {
  SetBackground(SolidPicture(64, 48, 0x204060));
  Run("lsp2add 0,\":c;red.bmp\",10,10,100,100,0");
  Compose();
  // Channels add separately and stop at 255: red 0x20 + 0xFF gives 0xFF, while green and blue keep
  // the background's values.
  EXPECT_EQ(Scene(10, 10), Rgb(0xFF4060));
  EXPECT_EQ(Scene(20, 20), Rgb(0x204060));
}

TEST_F(ExtendedSprites, Drawsp2DrawsOntoTheDisplayAndGivesTheSpriteItsAlphaBack) {
  Surface two_cells =
      MakePicture(8, 4, [](int32_t x, int32_t) { return x < 4 ? Rgb(0x0000FF) : Rgb(0xFFFFFF); });
  two_cells.cellCount = 2;
  // An alpha other than the command's 255 makes it visible whether the sprite's own value is
  // restored.
  PutSprite(5, std::move(two_cells), 0, 0).surface.alpha = 40;
  FillSurface(state.graphics.scene.displaySurface, 0);
  Run("drawsp2 5,9,255,10,10,100,100,0");
  // Cell 9 doesn't exist, so the last one, 1, is used, and the sprite stays on it after the
  // command.
  EXPECT_EQ(state.graphics.scene.sprites[5].surface.cell, 1);
  EXPECT_EQ(state.graphics.scene.sprites[5].surface.alpha, 40);
  EXPECT_EQ(Display(8, 8), Rgb(0xFFFFFF));
  // The 4 x 4 cell covers 8 to 11, so (12, 12) is just outside.
  EXPECT_EQ(Display(12, 12), Rgb(0));
  // Drawing onto the display presents no frame by itself.
  EXPECT_TRUE(platform.frames.empty());
}

TEST_F(ExtendedSprites, Drawbg2DrawsTheBackgroundOpaquelyWhateverItsSettings) {
  Surface bg = SolidPicture(64, 48, 0x336699);
  // Mode and alpha that would spoil an opaque draw; the command overwrites them for good, as the
  // checks below show.
  bg.mode = kModeLeftUp;
  bg.alpha = 3;
  SetBackground(std::move(bg));
  FillSurface(state.graphics.scene.displaySurface, 0);
  Run("drawbg2 32,24,50,50,0");
  const Surface& b = state.graphics.scene.backgroundSurface;
  EXPECT_EQ((std::array{b.mode, b.alpha, b.cellCount}),
            (std::array<int32_t, 3>{kModeCopy, 255, 1}));
  EXPECT_EQ(Display(32, 24), Rgb(0x336699));
  // At 50 percent the picture covers columns 16 to 47 and rows 12 to 35, so this corner stays
  // untouched.
  EXPECT_EQ(Display(2, 2), Rgb(0));
}

TEST_F(ExtendedSprites, Drawsp3LeavesTheSpriteInModeAlpha) {
  PutSprite(2, SolidPicture(4, 2, 0), 0, 0);
  Run("drawsp3 2,0,255,10,10,1000,0,0,1000");
  // The mode change outlasts the command, so later uses of this sprite are affected by it.
  EXPECT_EQ(state.graphics.scene.sprites[2].surface.mode, kModeAlpha);
  EXPECT_EQ(Display(10, 10), Rgb(0));
}

}  // namespace
}  // namespace tarv::testing
