// Loading image tags into surfaces: the cache, the tag's settings, the
// post-load steps, the loader switches and every load message.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/bmp_writer.h"
#include "graphics/image_loader.h"
#include "persist/logs.h"
#include "tests/graphics/picture_fixtures.h"

namespace tarv::testing {
namespace {

// A 24-bit BMP of `width` x `height` whose pixel (x, y) is (x, y, 77).
std::vector<uint8_t> GradientBmp(int32_t width, int32_t height) {
  std::vector<std::vector<uint32_t>> rows;
  for (int32_t y = 0; y < height; ++y) {
    std::vector<uint32_t> row;
    // Blue is the low byte, green the next and red the third. The masks make coordinates wrap at
    // 256, so wide pictures don't spill into the next channel.
    for (int32_t x = 0; x < width; ++x) row.push_back((x & 0xFF) | ((y & 0xFF) << 8) | (77 << 16));
    rows.push_back(row);
  }
  BmpLayout layout;
  layout.width = width;
  layout.height = height;
  layout.pixels = PackRows(rows, 24);
  return BuildBmp(layout);
}

// Gives a test an engine working in its own folder, into which it writes picture files, and one
// surface to load into. Loading into that surface twice exercises the cache, since the surface
// remembers its tag; tests that need a fresh load use another surface.
class ImageLoader : public ::testing::Test {
 protected:
  EngineInFolder engine;
  EngineState& state = engine.state();
  Surface surface;
};

TEST_F(ImageLoader, LoadsALooseBmpWhateverTheLetterCaseWithTheDefaultMode) {
  engine.Write("Pic.BMP", GradientBmp(4, 3));
  // The tag names no mode, so this default is the one the surface gets.
  state.graphics.defaultTransMode = kModeAlpha;
  EXPECT_TRUE(LoadImage(state, surface, "pic.bmp"));
  EXPECT_EQ(surface.width, 4);
  EXPECT_EQ(surface.height, 3);
  EXPECT_EQ(surface.mode, kModeAlpha);
  // The tag is kept as requested, not in the spelling found on disk.
  EXPECT_EQ(surface.tag, "pic.bmp");
  EXPECT_EQ(PixelOf(surface, 3, 2), (Bgr{3, 2, 77}));
}

TEST_F(ImageLoader, TheSameTagTwiceReadsNoFileAndRewindsTheCell) {
  engine.Write("pic.bmp", GradientBmp(4, 3));
  ASSERT_TRUE(LoadImage(state, surface, ":c/2,100,0;pic.bmp"));
  surface.cell = 1;
  surface.cellStep = -1;
  // With the file gone, the second load can only succeed from what the surface already holds.
  std::filesystem::remove(engine.folder() + "/pic.bmp");
  EXPECT_TRUE(LoadImage(state, surface, ":c/2,100,0;pic.bmp"));
  EXPECT_EQ(surface.cell, 0);
  // Only the cell goes back to the start; the direction of the animation survives.
  EXPECT_EQ(surface.cellStep, -1);
  EXPECT_EQ(surface.width, 4);
}

TEST_F(ImageLoader, ADifferentTagResetsTheSurface) {
  engine.Write("a.bmp", GradientBmp(4, 3));
  engine.Write("b.bmp", GradientBmp(2, 2));
  ASSERT_TRUE(LoadImage(state, surface, ":a/2,100,1;a.bmp"));
  surface.alpha = 100;
  ASSERT_TRUE(LoadImage(state, surface, "b.bmp"));
  EXPECT_EQ(surface.width, 2);
  // Settings of the old picture, including an alpha changed by hand, must not leak into the new
  // one.
  EXPECT_EQ(surface.alpha, -1);
  EXPECT_EQ(surface.cellCount, 1);
  EXPECT_EQ(surface.mode, 0);
}

TEST_F(ImageLoader, CellTagsSetTheStripAndTheClock) {
  engine.Write("pic.bmp", GradientBmp(400, 2));
  // Moves time on first, so that an animation clock left at its initial value is noticed.
  state.platform->Sleep(1234);
  ASSERT_TRUE(LoadImage(state, surface, ":a/2,100,0;pic.bmp"));
  EXPECT_EQ(surface.cellCount, 2);
  // 400 columns make two cells of 200, and in alpha mode half of each is mask, leaving 100.
  // Without cells, 400 / 2 = 200 are visible.
  EXPECT_EQ(VisibleCellWidth(surface), 100);
  EXPECT_EQ(surface.animationClock, state.platform->Now());
  Surface single;
  ASSERT_TRUE(LoadImage(state, single, ":a;pic.bmp"));
  EXPECT_EQ(VisibleCellWidth(single), 200);
}

TEST_F(ImageLoader, StarTagMakesAOnePixelLeftUpPicture) {
  // The test writes no file: a star tag needs none.
  EXPECT_TRUE(LoadImage(state, surface, "*5"));
  EXPECT_EQ(surface.width, 1);
  EXPECT_EQ(surface.height, 1);
  EXPECT_EQ(surface.mode, kModeLeftUp);
  EXPECT_EQ(surface.tag, "*5");
}

TEST_F(ImageLoader, MaskFileIsMergedIntoTheRightHalf) {
  engine.Write("pic.bmp", GradientBmp(3, 2));
  engine.Write("mask.bmp", GradientBmp(2, 3));  // narrower and taller than the picture
  ASSERT_TRUE(LoadImage(state, surface, ":mmask.bmp;pic.bmp"));
  EXPECT_EQ(surface.mode, kModeAlpha);
  EXPECT_EQ(surface.width, 6);
  EXPECT_EQ(surface.height, 2);
  EXPECT_EQ(PixelOf(surface, 2, 1), (Bgr{2, 1, 77}));
  // Column 4 is mask column 4 - 3 = 1. Column 5 would be mask column 2, which the narrower mask
  // lacks, so it is black; the mask's third row is dropped.
  EXPECT_EQ(PixelOf(surface, 4, 1), (Bgr{1, 1, 77}));
  EXPECT_EQ(PixelOf(surface, 5, 1), (Bgr{0, 0, 0}));
}

TEST_F(ImageLoader, FiltersTouchOnlyTheFirstCellsVisibleColumns) {
  engine.Write("pic.bmp", GradientBmp(8, 2));
  // Cells are 8 / 2 = 4 columns and alpha mode halves that, so the mask columns and the second
  // cell keep their values.
  ASSERT_TRUE(LoadImage(state, surface, "<b128>:a/2,0,3;pic.bmp"));
  // Cells are 4 wide, 2 visible: columns 0 and 1 are darkened.
  EXPECT_EQ(PixelOf(surface, 1, 1), (Bgr{0, 0, 38}));  // 77 * 128 / 255 = 38
  EXPECT_EQ(PixelOf(surface, 2, 1), (Bgr{2, 1, 77}));
  Surface red;
  ASSERT_TRUE(LoadImage(state, red, "<rgb255,0,0>pic.bmp"));
  // The factors are out of 255: red 255 keeps 77, and 0 removes blue and green.
  EXPECT_EQ(PixelOf(red, 3, 1), (Bgr{0, 0, 77}));
  Surface bright;
  ASSERT_TRUE(LoadImage(state, bright, "<b600>pic.bmp"));
  // Factors above 255 brighten, and the division rounds down: 7 * 600 / 255 = 16.
  EXPECT_EQ(PixelOf(bright, 7, 1), (Bgr{16, 2, 181}));  // 7*600/255, 1*600/255, 77*600/255
}

TEST_F(ImageLoader, PngAlphaGivesTheMaskHalfInModeAlpha) {
  PngLayout layout;
  layout.width = 2;
  layout.colourType = 6;
  layout.rows = {{200, 100, 50, 255, 1, 2, 3, 55}};
  engine.Write("sprite.png", BuildPng(layout));
  ASSERT_TRUE(LoadImage(state, surface, ":a;sprite.png"));
  EXPECT_EQ(surface.width, 4);
  EXPECT_EQ(VisibleCellWidth(surface), 2);
  // The mask is the inverse of the PNG's alpha: 255 - 55 = 200. The second pixel's mask sits at
  // column 2 + 1 = 3.
  EXPECT_EQ(PixelOf(surface, 3, 0), (Bgr{200, 200, 200}));
  Surface copy;
  // Copy mode has no use for a mask, so the width stays 2.
  ASSERT_TRUE(LoadImage(state, copy, ":c;sprite.png"));
  EXPECT_EQ(copy.width, 2);
}

TEST_F(ImageLoader, JpegLoadsByItsExtension) {
  engine.Write("photo.JPEG", ReadFixture("quadrants.jpg"));
  ASSERT_TRUE(LoadImage(state, surface, "photo.jpeg"));
  EXPECT_EQ(surface.width, 16);
}

TEST_F(ImageLoader, JpegmodeLoadsTheJpegWhenTheBmpIsMissing) {
  engine.Write("bg.jpg", ReadFixture("quadrants.jpg"));
  state.graphics.jpegMode = true;
  ASSERT_TRUE(LoadImage(state, surface, ":c;bg.bmp"));
  EXPECT_EQ(surface.width, 16);
  // The surface keeps the rewritten tag, not the requested one, and the mode prefix survives the
  // rewrite.
  EXPECT_EQ(surface.tag, ":c;bg.jpg");
}

TEST(JpegModeRetry, RewritesTheLettersAfterTheLastDot) {
  // Letters before the last dot stay, even the b of the folder's own extension.
  EXPECT_EQ(JpegModeRetryTag("a.b/bg.bmp"), "a.b/bg.jpg");
  // Lower-case b, m and p become j, p and g one by one, so the unknown x stays in place. Capitals
  // are left alone, and so is a name without a dot.
  EXPECT_EQ(JpegModeRetryTag("bg.bxp"), "bg.jxg");  // each letter on its own
  EXPECT_EQ(JpegModeRetryTag("bg.b"), "bg.j");
  EXPECT_EQ(JpegModeRetryTag("bg.BMP"), "bg.BMP");
  EXPECT_EQ(JpegModeRetryTag("bg"), "bg");
}

// With this switch a missing file counts as a success, and the caller gets a small picture instead
// of a message.
TEST_F(ImageLoader, StartupBlankOnMissingGivesATwoByTwoPicture) {
  state.graphics.startupBlankOnMissing = true;
  EXPECT_TRUE(LoadImage(state, surface, "cursor0.bmp"));
  EXPECT_EQ(surface.width, 2);
  EXPECT_EQ(surface.height, 2);
}

TEST_F(ImageLoader, NoloaderrorMakesAMissingLoosePictureSilent) {
  state.graphics.noLoadError = true;
  EXPECT_FALSE(LoadImage(state, surface, "nothing.bmp"));
  // The load returns false without ending the run, so callers must cope with an empty surface.
  EXPECT_TRUE(surface.Empty());
}

TEST_F(ImageLoader, FileLogRecordsTheName) {
  engine.Write("pic.bmp", GradientBmp(1, 1));
  state.persist.fileLogOn = 1;
  ASSERT_TRUE(LoadImage(state, surface, ":c;pic.bmp"));
  // The name is logged without its mode prefix.
  EXPECT_TRUE(FileLogged(state, "pic.bmp"));
}

TEST_F(ImageLoader, TextTagsMakeAnAlphaPictureWithOneCellPerColour) {
  // The tag ends in $3, so the text is taken from this variable and not from the tag. Its two
  // colours give the two cells.
  state.values.strVars[3] = "abc";
  ASSERT_TRUE(LoadImage(state, surface, ":s/20,20,2;#ffffff#ff0000$3"));
  EXPECT_EQ(surface.isText, 1);
  EXPECT_EQ(surface.mode, kModeAlpha);
  EXPECT_EQ(surface.cellCount, 2);
  EXPECT_EQ(surface.animationMode, kAnimateByCommand);
  EXPECT_EQ(surface.cellDuration, kCellNeverAdvances);
}

TEST_F(ImageLoader, ImagePluginDecodesARegisteredExtension) {
  // The tag of the plugin list says tpic.spi, but the library is found as tpic.so in the title's
  // folder.
  std::filesystem::copy_file(TARV_TEST_IMAGE_PLUGIN, engine.folder() + "/tpic.so");
  // The first entry has another extension and must be passed over. The match ignores letter case,
  // as the tag asks for TPI.
  state.graphics.imagePlugins = {"other.spi|xyz", "tpic.spi|tpi"};
  const std::vector<uint8_t> file = {'T', 'P', 'I', 'C', 8, 3, 1, 1, 2, 3, 4, 5, 6, 0, 1, 1};
  engine.Write("pic.tpi", file);
  ASSERT_TRUE(LoadImage(state, surface, "pic.TPI"));
  EXPECT_EQ(surface.bitsPerPixel, 8);
  EXPECT_EQ(surface.width, 3);
  EXPECT_EQ(surface.Row(0)[1], 1);
  EXPECT_EQ(surface.palette[1].blue, 4);
  EXPECT_EQ(surface.palette[1].red, 6);
}

// --- messages (each ends the run) -------------------------------------------

class LoadMessages : public ImageLoader {
 protected:
  // Runs the load in a child process and returns what it printed.
  void ExpectReport(const std::string& tag, const std::string& stderr_start) {
    // The load ends the process, so it runs in a child and the parent's state is unchanged. The
    // expected text is a regular expression anchored at the start: brackets need escaping, and a
    // dot matches any character.
    EXPECT_EXIT((void)LoadImage(state, surface, tag), ::testing::ExitedWithCode(1),
                "^" + stderr_start);
  }
};

TEST_F(LoadMessages, MissingLooseFile) {
  ExpectReport("pic/nope.bmp", "ロードエラー\nファイルpic/nope.bmpを開けません。\n");
}

TEST_F(LoadMessages, NoLoaderForTheExtension) {
  // The file exists, yet an extension nobody handles gives the same message as a missing file.
  engine.Write("pic.xyz", {1, 2, 3});
  ExpectReport("pic.xyz", "ロードエラー\nファイルpic.xyzを開けません。\n");
}

TEST_F(LoadMessages, BrokenBmpFailsTheLoad) {
  engine.Write("bad.bmp", {'B', 'M', 0, 0});
  ExpectReport("bad.bmp", "エラー\nロード失敗!\n");
}

TEST_F(LoadMessages, BrokenBmpFailsTheLoadEvenWithNoloaderror) {
  engine.Write("bad.bmp", {'B', 'M', 0, 0});
  // The switch silences a missing file, not one that was found and failed to decode.
  state.graphics.noLoadError = true;
  ExpectReport("bad.bmp", "エラー\nロード失敗!\n");
}

TEST_F(LoadMessages, BrokenJpeg) {
  engine.Write("bad.jpg", {0xFF, 0xD8, 0xFF});
  ExpectReport("bad.jpg", "エラー\nJPEGがロード出来ません。OLEが使えません\n");
}

TEST_F(LoadMessages, PluginLibraryMissing) {
  // A plugin whose library can't be found is reported as a failed load, with the same text as a
  // plugin that refuses the picture.
  state.graphics.imagePlugins = {"absent.spi|tpi"};
  engine.Write("pic.tpi", {'T', 'P', 'I', 'C'});
  ExpectReport("pic.tpi", "エラー\nロード失敗!\n");
}

TEST_F(LoadMessages, PluginRefusesThePicture) {
  std::filesystem::copy_file(TARV_TEST_IMAGE_PLUGIN, engine.folder() + "/tpic.so");
  state.graphics.imagePlugins = {"tpic.spi|tpi"};
  engine.Write("pic.tpi", {'N', 'O', 'P', 'E', 0, 0, 0, 0});
  ExpectReport("pic.tpi", "エラー\nロード失敗!\n");
}

TEST_F(LoadMessages, MalformedTag) {
  // The cell part lacks its third value, the animation mode. The tag is refused before any file
  // matters; none is written here.
  ExpectReport(":a/2,100;pic.bmp", "タグエラー\nタグの指定がおかしいです。\n");
}

TEST_F(LoadMessages, TextTagWithoutColour) {
  ExpectReport(":sHello", "エラー\n画像タグ:sの次は色指定#rrggbbです。\n");
}

TEST_F(LoadMessages, MaskWithSeveralCells) {
  engine.Write("pic.bmp", GradientBmp(4, 1));
  engine.Write("m.bmp", GradientBmp(4, 1));
  // The mask itself loads, but a cell part after its name is not supported together with a mask
  // file.
  ExpectReport(":mm.bmp/2,10,0;pic.bmp",
               "エラー\n画像指定タグ:mファイル名のときは複数セル画像はサポートしていません。\n");
}

TEST_F(LoadMessages, ColourFilterOnAPalettePicture) {
  BmpLayout layout;
  layout.bitCount = 8;
  // 256 entries of 4 bytes. Filters work on full-colour pixels, so an 8-bit picture is refused
  // rather than converted.
  layout.palette.assign(1024, 0);
  layout.pixels = {0, 0, 0, 0};
  engine.Write("pal.bmp", BuildBmp(layout));
  ExpectReport("<rgb1,2,3>pal.bmp", "エラー\nフルカラー画像以外ではフィルタはかけられません\n");
}

TEST_F(LoadMessages, JpegmodeRetryFailing) {
  state.graphics.jpegMode = true;
  // Neither file exists. The message shows the rewritten tag with its prefix, and the doubled
  // backslashes escape the brackets for the pattern.
  ExpectReport(":c;bg.bmp", "ロードエラー\\(JPEGMODE\\)\n:c;bg.jpg\n");
}

}  // namespace
}  // namespace tarv::testing
