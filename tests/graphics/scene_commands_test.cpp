// The scene and sprite commands run from script lines, in process.
#include <gtest/gtest.h>

#include "graphics/dirty_rect.h"
#include "tests/graphics/effect_fixture.h"

namespace tarv::testing {
namespace {

// Right and bottom belong to the rectangle: the whole 64 x 48 screen reads 0, 0, 63, 47.
std::array<int32_t, 4> Dirty(const EngineState& state) {
  const DirtyRect& d = state.graphics.scene.dirty;
  return {d.left, d.top, d.right, d.bottom};
}

class SceneCommands : public SceneTest {};

// A trailing effect number shows the change at once. Without one, bg only changes the scene and
// marks it dirty, and the window keeps its old pixels until print. The tag keeps the colour just
// as the script wrote it.
TEST_F(SceneCommands, BgColourFillsAndShows) {
  Run("bg #ff8000,1");
  EXPECT_EQ(Window(0, 0), Rgb(0xFF8000));
  EXPECT_EQ(Window(63, 47), Rgb(0xFF8000));
  EXPECT_EQ(state.graphics.scene.backgroundTag, "#ff8000");
  Run("bg white,1");
  EXPECT_EQ(Window(5, 5), Rgb(0xFFFFFF));
  EXPECT_EQ(state.graphics.scene.backgroundTag, "white");
  Run("bg black");  // no effect: the change waits for a display step
  EXPECT_EQ(Window(5, 5), Rgb(0xFFFFFF));
  EXPECT_EQ(Dirty(state), (std::array{0, 0, 63, 47}));
  Run("print 1");
  EXPECT_EQ(Window(5, 5), Rgb(0));
}

// Slot 1 stays empty throughout, so bg must cope with a mix of filled and empty slots and leave
// all of them without tag or surface.
TEST_F(SceneCommands, BgReleasesTheStandingPictures) {
  PutStanding(0, SolidPicture(4, 4, 0xFF), 0, 0);
  PutStanding(2, SolidPicture(4, 4, 0xFF), 9, 0);
  Run("bg #102030,1");
  for (const StandingPicture& p : state.graphics.scene.standing) {
    EXPECT_TRUE(p.tag.empty());
    EXPECT_TRUE(p.surface.Empty());
  }
  EXPECT_EQ(Window(1, 1), Rgb(0x102030));
}

TEST_F(SceneCommands, EffectZeroKeepsTheChangeForTheNextDisplayStep) {
  Run("bg #ff0000,1");
  platform.frames.clear();
  PutSprite(3, SolidPicture(4, 4, 0x00FF00), 10, 10);
  Run("amsp 3,20,20");
  Run("print 0");
  EXPECT_TRUE(platform.frames.empty());
  // The mark joins the old place, from 10, with the new one, which ends at 20 + 4 + 1 = 25. Effect
  // 0 must keep it, or the next print would not know what to show.
  EXPECT_EQ(Dirty(state), (std::array{10, 10, 25, 25}));
  EXPECT_EQ(Window(21, 21), Rgb(0xFF0000));
  Run("print 1");
  EXPECT_EQ(Window(21, 21), Rgb(0x00FF00));
  EXPECT_TRUE(state.graphics.scene.dirty.Empty());
}

TEST_F(SceneCommands, DefinedEffectPlaysWithItsDurationAndTheSpeed) {
  Run("effect 5,2,1000", true);
  Run("bg white");
  uint32_t t0 = platform.clock;
  Run("print 5");
  EXPECT_EQ(platform.frames.size(), 17u);
  // The duration is split by integer division: 1000 / 16 is 62, so 16 steps take 992, and a fixed
  // 30 makes 1022.
  EXPECT_EQ(platform.clock - t0, 16u * (1000 / 16) + 30);
  Run("seteffectspeed 1:bg black");
  t0 = platform.clock;
  Run("print 5");
  // Speed 1 halves the duration before the division: 500 / 16 is 31, so the whole takes 496 + 30 =
  // 526.
  EXPECT_EQ(platform.clock - t0, 16u * (500 / 16) + 30);
  Run("seteffectspeed 2:bg white");
  t0 = platform.clock;
  platform.frames.clear();
  Run("print 5");
  // Speed 2 skips the waiting, the fixed 30 included, and shows only the finished picture.
  EXPECT_EQ(platform.clock, t0);
  EXPECT_EQ(platform.frames.size(), 1u);
  Run("geteffectspeed %7");
  EXPECT_EQ(state.values.numVars[7], 2);
}

TEST_F(SceneCommands, EffectWithDurationGivenInPlace) {
  Run("bg white");
  uint32_t t0 = platform.clock;
  Run("print 2,160");
  // 160 divides evenly into 16 steps of 10, so nothing is lost to rounding and the clock moves by
  // 190.
  EXPECT_EQ(platform.clock - t0, 160u + 30);
  EXPECT_EQ(Window(40, 40), Rgb(0xFFFFFF));
}

// An entry that was never defined has type -1, as number 12 shows. windoweffect keeps its effect
// number and duration in a record of its own, with a flag for a duration given in place.
TEST_F(SceneCommands, EffectDefinitionsAndWindowEffect) {
  Run("effect 9,15,400,\"mask.bmp\":effect 10,1:effect 11,10,300", true);
  const EffectTable& t = state.graphics.effects.table;
  EXPECT_EQ(t.entries[9].type, 15);
  EXPECT_EQ(t.entries[9].duration, 400);
  EXPECT_EQ(t.entries[9].mask, "mask.bmp");
  EXPECT_EQ(t.entries[10].type, 1);
  EXPECT_EQ(t.entries[11].duration, 300);
  EXPECT_EQ(t.entries[12].type, -1);
  Run("windoweffect 10,500");
  const WindowEffect& w = state.graphics.effects.windowEffect;
  EXPECT_EQ(w.number, 10);
  EXPECT_EQ(w.hasDuration, 1);
  EXPECT_EQ(w.duration, 500);
}

// msp adds to the current values and amsp sets them. A sprite without alpha counts as 255, so -55
// gives 200; adding 100 would make 300 and stops at 255, and amsp's -3 stops at 0. The reference s
// stays good because the commands change the slot in place.
TEST_F(SceneCommands, MspWithAlphaStartsFromOpaque) {
  SpriteSlot& s = PutSprite(4, SolidPicture(4, 4, 0), 0, 0);
  Run("msp 4,3,-2,-55");
  EXPECT_EQ(s.x, 3);
  EXPECT_EQ(s.y, -2);
  EXPECT_EQ(s.surface.alpha, 200);
  Run("msp 4,0,0,100");
  EXPECT_EQ(s.surface.alpha, 255);
  Run("amsp 4,7,8,-3");
  EXPECT_EQ((std::array{s.x, s.y, s.surface.alpha}), (std::array{7, 8, 0}));
}

TEST_F(SceneCommands, MovesMarkOldAndNewRectanglesOfVisibleSprites) {
  PutSprite(1, SolidPicture(4, 4, 0), 10, 10);
  Run("msp 1,20,0");
  // The old rectangle is 10, 10, 15, 15 and the new one 30, 10, 35, 15; the mark is the smallest
  // rectangle around both.
  EXPECT_EQ(Dirty(state), (std::array{10, 10, 35, 15}));
  // Marks only grow, so the mark is emptied here to let the next check see the invisible sprite
  // alone.
  state.graphics.scene.dirty = {};
  PutSprite(2, SolidPicture(4, 4, 0), 10, 10, 0);
  Run("amsp 2,30,30");
  EXPECT_TRUE(state.graphics.scene.dirty.Empty());
}

// Clearing one sprite empties its tag but leaves its position. csp -1 also moves every slot to
// -1000, whether it was visible, invisible or, like slot 0, never used.
TEST_F(SceneCommands, CspAllEmptiesEverySlot) {
  PutSprite(1, SolidPicture(4, 4, 0), 10, 10);
  PutSprite(999, SolidPicture(4, 4, 0), 1, 1, 0);
  PutSprite(500, SolidPicture(4, 4, 0), 2, 2);
  Run("csp 500");
  EXPECT_TRUE(state.graphics.scene.sprites[500].tag.empty());
  EXPECT_EQ(state.graphics.scene.sprites[500].x, 2);
  Run("csp -1");
  for (const SpriteSlot& s : state.graphics.scene.sprites) EXPECT_TRUE(s.tag.empty());
  EXPECT_EQ(state.graphics.scene.sprites[1].x, -1000);
  EXPECT_EQ(state.graphics.scene.sprites[999].y, -1000);
  EXPECT_EQ(state.graphics.scene.sprites[0].x, -1000);
}

// PutSprite makes the sprite visible without marking anything, so vsp 6,1 changes nothing and
// leaves the mark empty. Hiding it marks its rectangle, 5 + 4 + 1 = 10 on both axes.
TEST_F(SceneCommands, VspMarksOnlyAChange) {
  PutSprite(6, SolidPicture(4, 4, 0), 5, 5);
  Run("vsp 6,1");
  EXPECT_TRUE(state.graphics.scene.dirty.Empty());
  Run("vsp 6,0");
  EXPECT_EQ(Dirty(state), (std::array{5, 5, 10, 10}));
  EXPECT_EQ(state.graphics.scene.sprites[6].visible, 0);
}

TEST_F(SceneCommands, SizeAndModeQueries) {
  Surface picture = SolidPicture(40, 6, 0);
  picture.mode = 1;
  picture.cellCount = 2;
  PutSprite(8, std::move(picture), 0, 0, 0);
  Run("getspsize 8,%1,%2,%3:getspmode %4,8");
  // Two cells of a 40-wide picture are 20 wide each, and in mode 1 half of that is mask, which
  // leaves 10.
  EXPECT_EQ(state.values.numVars[1], 10);
  EXPECT_EQ(state.values.numVars[2], 6);
  EXPECT_EQ(state.values.numVars[3], 2);
  EXPECT_EQ(state.values.numVars[4], 0);
}

// Choosing a cell also restarts its animation clock at the current time. The mark covers a single
// cell, 12 / 3 = 4 wide, and so ends at 4 + 4 + 1 = 9.
TEST_F(SceneCommands, CellSetsTheCellAndItsClock) {
  Surface picture = SolidPicture(12, 2, 0);
  picture.cellCount = 3;
  SpriteSlot& s = PutSprite(2, std::move(picture), 4, 4);
  platform.clock = 5000;
  Run("cell 2,2");
  EXPECT_EQ(s.surface.cell, 2);
  EXPECT_EQ(s.surface.animationClock, 5000u);
  EXPECT_EQ(Dirty(state), (std::array{4, 4, 9, 7}));
}

// tal limits alpha to 0 to 255, so 300 becomes 255 and -4 becomes 0. The second tal names no
// effect, so its result reaches the window only with print 1, and at alpha 0 the black background
// shows.
TEST_F(SceneCommands, StandingPictureCommands) {
  PutStanding(0, SolidPicture(4, 4, 0x0000FF), 0, 0);
  PutStanding(1, SolidPicture(4, 4, 0x00FF00), 10, 0);
  Run("repaint:tal c,300,1");
  EXPECT_EQ(state.graphics.scene.standing[1].surface.alpha, 255);
  Run("tal c,-4");
  EXPECT_EQ(state.graphics.scene.standing[1].surface.alpha, 0);
  Run("print 1");
  EXPECT_EQ(Window(11, 1), Rgb(0));
  EXPECT_EQ(Window(1, 1), Rgb(0x0000FF));
  Run("cl a,1");
  EXPECT_EQ(Window(1, 1), Rgb(0));
  EXPECT_TRUE(state.graphics.scene.standing[0].tag.empty());
}

TEST_F(SceneCommands, OrderAndFiltersMarkTheWholeScreen) {
  Run("humanorder \"rcl\"");
  EXPECT_EQ(state.graphics.scene.standingOrder, "rcl");
  EXPECT_EQ(Dirty(state), (std::array{0, 0, 63, 47}));
  Run("bg #808080:monocro #ff0000:print 1");
  // The grey of #808080 is 128, and the tone #ff0000 keeps it in red only. Pixel lists blue first,
  // so red is the last number.
  EXPECT_EQ(Window(3, 3), (Pixel{0, 0, 128}));
  Run("monocro off:nega 1:print 1");
  EXPECT_EQ(Window(3, 3), Rgb(0x7F7F7F));
  Run("nega 0:allsphide");
  EXPECT_EQ(state.graphics.scene.allSpritesHidden, 1);
  Run("allspresume:sphide 3,9");
  EXPECT_EQ(state.graphics.scene.hiddenLast, 9);
  Run("spresume");
  // 9999 lies beyond sprite 999, the last slot, so a range that starts there hides nothing.
  EXPECT_EQ(state.graphics.scene.hiddenFirst, 9999);
}

// bgalia gives x, y, width and height, so the background fills columns 5 to 11 and rows 6 to 13.
// The last check reads column 12 in the bottom row, one step past the right edge. The surface bg
// makes has this width, not the screen's.
TEST_F(SceneCommands, DefinitionSettings) {
  Run("humanz 10:humanpos 1,2,3:bgalia 5,6,7,8", true);
  const SceneState& scene = state.graphics.scene;
  EXPECT_EQ(scene.humanZ, 10);
  EXPECT_EQ(scene.standingCentreX, (std::array{1, 2, 3}));
  EXPECT_EQ((std::array{scene.bgaliaX, scene.bgaliaY, scene.bgaliaWidth, scene.bgaliaHeight}),
            (std::array{5, 6, 7, 8}));
  Run("bg #ffffff,1");
  EXPECT_EQ(scene.backgroundSurface.width, 7);
  EXPECT_EQ(Window(5, 6), Rgb(0xFFFFFF));
  EXPECT_EQ(Window(4, 6), Rgb(0));
  EXPECT_EQ(Window(12, 13), Rgb(0));
}

// The background is put in place directly, with no dirty mark, so repaint must cover the whole
// screen without relying on one.
TEST_F(SceneCommands, RepaintComposesAndShowsTheWholeScreen) {
  SetBackground(SolidPicture(64, 48, 0x445566));
  Run("repaint");
  EXPECT_EQ(Window(63, 47), Rgb(0x445566));
  EXPECT_EQ(Display(0, 0), Rgb(0x445566));
  EXPECT_TRUE(state.graphics.scene.dirty.Empty());
}

TEST_F(SceneCommands, ResetEmptiesTheLayers) {
  PutSprite(3, SolidPicture(4, 4, 0), 9, 9);
  PutStanding(1, SolidPicture(4, 4, 0), 0, 0);
  Run("humanorder \"lcr\":allsphide:sphide 1,2:bg white,1");
  ResetGraphicsForStory(state);
  const SceneState& scene = state.graphics.scene;
  EXPECT_TRUE(scene.sprites[3].tag.empty());
  // Reset puts positions back to 0, unlike csp -1, which leaves them at -1000.
  EXPECT_EQ(scene.sprites[3].x, 0);
  EXPECT_TRUE(scene.standing[1].tag.empty());
  EXPECT_TRUE(scene.standingOrder.empty());
  EXPECT_EQ(scene.allSpritesHidden, 0);
  EXPECT_EQ(scene.hiddenFirst, 9999);
  EXPECT_EQ(scene.backgroundTag, "black");
  // The window was white a moment ago, so reset has to redraw it and not just empty the state.
  EXPECT_EQ(Window(5, 5), Rgb(0));
}

}  // namespace
}  // namespace tarv::testing
