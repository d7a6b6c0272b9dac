// exec_dll and the exported drawing functions: where their ink lands on the
// window, and the buffers the engine bounds for plug-ins.
#include <gtest/gtest.h>

#include "archive/archive_writer.h"
#include "tests/plugin/plugin_test_support.h"

namespace tarv::testing {
namespace {

struct Probe {
  int32_t x, y;
  uint32_t colour;
};

struct ScreenCase {
  const char* name;
  const char* story;
  std::vector<Probe> probes;
};

class ScriptPluginScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScriptPluginScreen, DrawsWhereTheExportSays) {
  const ScreenCase& c = GetParam();
  TestTitle title;
  InstallPlugin(title, "script", "sp.so");
  WriteTestPictures(title);
  title.Script(StoryScript("", std::string(c.story) + "wait 3000\n"));
  RunResult r = RunWithShots(title, "wait 2000\nscreenshot shot\n");
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface shot = Screenshot(title, "shot");
  for (const Probe& p : c.probes) {
    EXPECT_EQ(ColourAt(shot, p.x, p.y), p.colour) << p.x << "," << p.y;
  }
}

// c.bmp's pixel i as 0xRRGGBB.
constexpr uint32_t C(uint32_t i) {
  return (3 + 3 * i) << 16 | (2 + 3 * i) << 8 | (1 + 3 * i);
}

const ScreenCase kScreenCases[] = {
    // The display surface changes, but the window shows it only on a repaint.
    {"FillWithoutRepaint", "exec_dll \"sp.dll/fill 255 0 0 0\"\n", {{0, 0, 0}, {639, 479, 0}}},
    {"FillWithRepaint",
     "exec_dll \"sp.dll/fill 255 0 0 1\"\n",
     {{0, 0, 0xFF0000}, {639, 479, 0xFF0000}}},
    {"FillComponentsAreLimited", "exec_dll \"sp.dll/fill 300 -4 255 1\"\n", {{320, 240, 0xFF00FF}}},
    {"ClearAfterFill",
     "exec_dll \"sp.dll/fill 0 255 0 1\"\nexec_dll \"sp.dll/clear 1\"\n",
     {{0, 0, 0}, {639, 479, 0}}},
    {"DrawSpAtItsPosition",
     "lsp 5,\":c;c.bmp\",0,0,0\nvsp 5,0\nexec_dll \"sp.dll/drawsp 5 0 255 10 20\"\n",
     {{10, 20, C(0)},
      {21, 20, C(11)},
      {10, 21, C(12)},
      {21, 21, C(23)},
      {9, 20, 0},
      {22, 21, 0},
      {10, 22, 0},
      {10, 19, 0}}},
    // A cell past the last one is the last one; 2 cells of 6 pixels.
    {"DrawSpCellIsLimited",
     "lsp 5,\":c/2,100,3;c.bmp\",0,0\nvsp 5,0\nexec_dll \"sp.dll/drawsp 5 7 255 0 0\"\n",
     {{0, 0, C(6)}, {5, 1, C(23)}, {6, 0, 0}}},
    {"DrawSpAlphaBelowZeroDrawsNothing",
     "lsp 5,\":c;c.bmp\",0,0\nvsp 5,0\nexec_dll \"sp.dll/drawsp 5 0 -1 0 0\"\n",
     {{0, 0, 0}, {11, 1, 0}}},
    {"DrawSpAlphaAboveTheTopIsOpaque",
     "lsp 5,\":c;c.bmp\",0,0\nvsp 5,0\nexec_dll \"sp.dll/drawsp 5 0 256 0 0\"\n",
     {{0, 0, C(0)}, {11, 1, C(23)}}},
    // Centred at (100, 100) at natural size: as DrawSP at (94, 99).
    {"DrawSp2AtNaturalSize",
     "lsp 5,\":c;c.bmp\",0,0\nvsp 5,0\nexec_dll \"sp.dll/drawsp2 5 0 255 100 100 100 100 0\"\n",
     {{94, 99, C(0)},
      {105, 99, C(11)},
      {94, 100, C(12)},
      {105, 100, C(23)},
      {93, 99, 0},
      {106, 100, 0},
      {94, 98, 0},
      {94, 101, 0}}},
    // Twice the size: each source pixel covers two by two.
    {"DrawSp2Doubled",
     "lsp 5,\":c;c.bmp\",0,0\nvsp 5,0\nexec_dll \"sp.dll/drawsp2 5 0 255 100 100 200 200 0\"\n",
     {{88, 98, C(0)},
      {89, 99, C(0)},
      {90, 98, C(1)},
      {111, 101, C(23)},
      {87, 98, 0},
      {112, 101, 0}}},
    {"DrawBg2OfAColourBackground",
     "bg #102030,1\nexec_dll \"sp.dll/fill 0 0 0 1\"\nexec_dll \"sp.dll/drawbg2 320 240 50 50 "
     "0\"\n",
     {{320, 240, 0x102030},
      {160, 120, 0x102030},
      {479, 359, 0x102030},
      {158, 118, 0},
      {481, 361, 0}}},
    {"DrawSpOfSpriteOneThousandDrawsNothing",
     "exec_dll \"sp.dll/fill 9 9 9 1\"\nexec_dll \"sp.dll/drawsp 1000 0 255 0 0\"\n",
     {{0, 0, 0x090909}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ScriptPluginScreen, ::testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptPluginBuffers, TextResultIsCutToTheBufferAndTerminated) {
  TestTitle title;
  InstallPlugin(title, "script", "sp.so");
  title.Script(StoryScript("", "exec_dll \"sp.dll/long\"\ngetret $0\nlen %0,$0\n=%0\n"));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{Wide("2047")});
}

TEST(ScriptPluginArchives, TvaGetFileFindsArchivedNamesOnly) {
  TestTitle title;
  InstallPlugin(title, "script", "sp.so");
  const std::vector<ArchiveWriterEntry> entries = {
      {"a.txt", 0, {'h', 'e', 'l', 'l', 'o'}, 5},
      {"b.txt", 0, {'w', 'o', 'r', 'l', 'd', '!'}, 6},
  };
  std::optional<std::vector<uint8_t>> archive = BuildArchiveBytes(entries, 0);
  ASSERT_TRUE(archive);
  title.WriteBytes("arc.tva", std::string(archive->begin(), archive->end()));
  title.WriteBytes("loose.txt", "x");
  // The last entry's data ends the file.
  const std::string position = std::to_string(archive->size() - 6);
  title.Script(StoryScript("tva\n",
                           "exec_dll \"sp.dll/tva B.TXT\"\ngetret %0\ngetret $0\n=%0\n=$0\n"
                           "exec_dll \"sp.dll/tva loose.txt\"\ngetret %0\n=%0\n"));
  RunResult r = title.Run();
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_EQ(r.textLog.size(), 3u);
  EXPECT_EQ(r.textLog[0], Wide("1"));
  EXPECT_EQ(r.textLog[1], "=arc.tva " + position + " 6");
  EXPECT_EQ(r.textLog[2], Wide("0"));
}

// An image plug-in decodes a picture that an archive plug-in takes out of
// its archive; both are found by the names the script gives.
TEST(PictureAndArchivePlugins, ShowAnArchivedPictureOfAPluginFormat) {
  TestTitle title;
  std::filesystem::copy_file(TARV_TEST_IMAGE_PLUGIN, title.Folder() + "/tpic.so");
  std::filesystem::copy_file(std::string(TARV_TEST_PLUGIN_DIR) + "/susie_test_plugin.so",
                             title.Folder() + "/textarc.so");
  // One 2 x 1 picture of 24 bits, left pixel bytes "ABC", right "DEF".
  title.WriteBytes("pack.txt", std::string("q.tpi=TPIC\x18\x02\x01"
                                           "ABCDEF\n"));
  title.Script(StoryScript("spi \"tpic.spi|tpi\"\narc \"pack.txt|textarc.spi\"\n",
                           "lsp 5,\":c;q.tpi\",30,40\nprint 1\nwait 3000\n"));
  RunResult r = RunWithShots(title, "wait 2000\nscreenshot shot\n");
  ASSERT_EQ(r.exitStatus, 0) << r.stderrText;
  Surface shot = Screenshot(title, "shot");
  EXPECT_EQ(ColourAt(shot, 30, 40), 0x434241u);
  EXPECT_EQ(ColourAt(shot, 31, 40), 0x464544u);
  EXPECT_EQ(ColourAt(shot, 32, 40), 0u);
  EXPECT_EQ(ColourAt(shot, 30, 41), 0u);
}

}  // namespace
}  // namespace tarv::testing
