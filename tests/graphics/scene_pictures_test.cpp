// Layer commands that load pictures: lsp, ld and bg with picture files, the
// picture cache, spreload, and the reload after a save is restored.
#include <gtest/gtest.h>

#include "graphics/composition.h"
#include "graphics/scene_restore.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

class ScenePictures : public SceneTest {
 protected:
  ScenePictures() {
    folder.WriteBmp("three.bmp", 6, 2, [](int32_t x, int32_t) {
      return std::array<uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF}[x / 2];
    });
    folder.WriteBmp("small.bmp", 10, 6, [](int32_t x, int32_t y) { return 0x010203u * (x + y); });
  }
  WorkingFolder folder;
};

TEST_F(ScenePictures, LspLoadsPlacesAndShows) {
  Run("lsp 4,\":c/3,100,0;three.bmp\",5,6:print 1");
  const SpriteSlot& s = state.graphics.scene.sprites[4];
  EXPECT_EQ(s.surface.cellCount, 3);
  EXPECT_EQ((std::array{s.x, s.y, s.visible}), (std::array{5, 6, 1}));
  EXPECT_EQ(Window(5, 6), Rgb(0xFF0000));
  EXPECT_EQ(Window(6, 7), Rgb(0xFF0000));
  EXPECT_EQ(Window(7, 6), Rgb(0));
  Run("lsph 5,\":c;three.bmp\",0,0");
  EXPECT_EQ(state.graphics.scene.sprites[5].visible, 0);
}

TEST_F(ScenePictures, TheSameTagIsNotLoadedAgainButRewinds) {
  Run("lsp 4,\":c/3,100,0;three.bmp\",0,0,77:cell 4,2");
  Run("lsp 4,\":c/3,100,0;three.bmp\",0,0");
  const Surface& s = state.graphics.scene.sprites[4].surface;
  EXPECT_EQ(s.cell, 0);
  EXPECT_EQ(s.alpha, 77);  // kept: the picture was not loaded again
  Run("spreload 4");
  EXPECT_EQ(s.alpha, -1);
}

TEST_F(ScenePictures, BgCentresAPictureOfAnotherSize) {
  Run("bg \"small.bmp\",1");
  // 64 x 48 screen, 10 x 6 picture: at (27, 21).
  EXPECT_EQ(Window(27, 21), Rgb(0));
  EXPECT_EQ(Window(28, 21), Rgb(0x010203));
  EXPECT_EQ(Window(26, 21), Rgb(0));
  EXPECT_EQ(Window(36, 26), Rgb(0x010203u * 14));
  EXPECT_EQ(Window(37, 26), Rgb(0));
  EXPECT_EQ(state.graphics.scene.backgroundTag, "small.bmp");
}

TEST_F(ScenePictures, LayersComeBackFromTheirTags) {
  Run("bg \"small.bmp\":ld l,\":c;small.bmp\":lsp 7,\":c/3,100,0;three.bmp\",1,1,90:cell 7,1");
  SceneState& scene = state.graphics.scene;
  // What a restored save leaves: tags, positions, cells and alphas, no pixels.
  ResetSurface(scene.backgroundSurface);
  const int32_t x = scene.standing[0].x, y = scene.standing[0].y;
  ResetSurface(scene.standing[0].surface);
  Surface& sprite = scene.sprites[7].surface;
  ResetSurface(sprite);
  sprite.cell = 1;
  sprite.alpha = 90;
  ReloadLayerPictures(state);
  EXPECT_EQ(scene.backgroundSurface.width, 64);
  EXPECT_EQ(scene.standing[0].surface.width, 10);
  EXPECT_EQ((std::array{scene.standing[0].x, scene.standing[0].y}), (std::array{x, y}));
  EXPECT_EQ((std::array{sprite.cellCount, sprite.cell, sprite.alpha}), (std::array{3, 1, 90}));
  EXPECT_EQ(scene.dirty.right, 63);
}

}  // namespace
}  // namespace tarv::testing
