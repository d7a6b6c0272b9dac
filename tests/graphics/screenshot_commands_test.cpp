// Screenshots taken by the script and the screen-size query.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/bmp_decoder.h"
#include "tests/graphics/scene_fixture.h"

namespace tarv::testing {
namespace {

// Checks the screenshot commands against a display surface filled by hand and BMP files read back
// from disk. getscreenshot scales the display into one held surface, which the save commands write
// out. savescreenshot and deletescreenshot empty that surface, while savescreenshot2 keeps it, so
// the order of the commands matters. Bare file names land in the fixture's temporary folder.
Surface ReadBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  Surface s;
  if (DecodeBmp(bytes, s) != DibResult::Ok) ADD_FAILURE() << path << " is no BMP";
  return s;
}

class Screenshots : public SceneTest {
 protected:
  WorkingFolder folder;
};

TEST_F(Screenshots, GetscreenshotAveragesTheDisplayIntoTheGivenSize) {
  state.graphics.scene.displaySurface = MakePicture(64, 48, [](int32_t x, int32_t y) {
    // Blue carries x and green carries y, so each axis of the averaging can be checked separately.
    return Pixel{uint8_t(x), uint8_t(y), 200};
  });
  Run("getscreenshot 32,24");
  const Surface& shot = state.graphics.overlays.screenshot;
  // Stops the test on a wrong size, since the reads below assume 32 x 24.
  ASSERT_EQ((std::array{shot.width, shot.height}), (std::array{32, 24}));
  // Pixel (31, 23) covers x 62..63 and y 46..47: (62 + 63) / 2, (46 + 47) / 2.
  EXPECT_EQ(PixelAt(shot, 31, 23), (Pixel{62, 46, 200}));
  // (0 + 1) / 2 is cut to 0 on both axes: averages round down.
  EXPECT_EQ(PixelAt(shot, 0, 0), (Pixel{0, 0, 200}));
}

TEST_F(Screenshots, SavescreenshotWritesTheBmpAndReleasesItSavescreenshot2KeepsIt) {
  FillSurface(state.graphics.scene.displaySurface, 0x336699);
  Run("getscreenshot 8,6");
  Run("savescreenshot2 \"keep.bmp\"");
  EXPECT_FALSE(state.graphics.overlays.screenshot.Empty());
  Run("savescreenshot \"shot.bmp\"");
  EXPECT_TRUE(state.graphics.overlays.screenshot.Empty());
  for (const char* name : {"keep.bmp", "shot.bmp"}) {
    const Surface s = ReadBmp(name);
    EXPECT_EQ((std::array{s.width, s.height, s.bitsPerPixel}), (std::array{8, 6, 24})) << name;
    EXPECT_EQ(PixelAt(s, 7, 5), Rgb(0x336699)) << name;
  }
  // Released: nothing more is written.
  Run("savescreenshot \"none.bmp\"");
  EXPECT_FALSE(std::filesystem::exists("none.bmp"));
  Run("getscreenshot 4,4:deletescreenshot");
  EXPECT_TRUE(state.graphics.overlays.screenshot.Empty());
}

TEST_F(Screenshots, AnImpossibleSizeLeavesNoScreenshot) {
  Run("getscreenshot 0,10");
  EXPECT_TRUE(state.graphics.overlays.screenshot.Empty());
  Run("getscreenshot 40000,10");
  EXPECT_TRUE(state.graphics.overlays.screenshot.Empty());
}

TEST_F(Screenshots, GetwindowsizeGivesTheScreenSize) {
  Run("getwindowsize %3,%4");
  // Width goes to the first variable and height to the second; 64 x 48 is the fixture's default.
  EXPECT_EQ(state.values.numVars[3], 64);
  EXPECT_EQ(state.values.numVars[4], 48);
}

}  // namespace
}  // namespace tarv::testing
