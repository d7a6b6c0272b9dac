// Exact crops of rendered text compared with stored pictures. The pictures
// depend on the FreeType and font packages named in data/crop_versions.txt;
// after a deliberate change run with TARV_UPDATE_CROPS=1 to rewrite them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/text/text_fixture.h"

namespace tarv::testing {
namespace {

// The crop as a binary PPM.
std::string Crop(const TextRun& run, int32_t left, int32_t top, int32_t width, int32_t height) {
  std::ostringstream out;
  out << "P6\n" << width << " " << height << "\n255\n";
  for (int32_t y = top; y < top + height; ++y)
    for (int32_t x = left; x < left + width; ++x) {
      uint32_t p = run.PixelAt(x, y);
      out.put(static_cast<char>(p >> 16)).put(static_cast<char>(p >> 8)).put(static_cast<char>(p));
    }
  return out.str();
}

void CompareWithStored(const std::string& crop, const std::string& name) {
  std::string path = std::string(TARV_TEST_DATA) + "/" + name;
  if (std::getenv("TARV_UPDATE_CROPS")) {
    std::ofstream(path, std::ios::binary) << crop;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::string stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(stored == crop) << name << " differs; see data/crop_versions.txt";
}

TEST(TextCrop, BoldShadowedLineAtTheDefaultWindow) {
  TextRun run;
  // The reset window (21, 16, 26-pixel glyphs, bold, shadow) on black.
  run.Run(FontHeader() + "game\n*start\n永あ「。\ndefinereset\n");
  CompareWithStored(Crop(run, 21, 16, 4 * 26 + 1, 26), "crop_bold_shadow.ppm");
}

TEST(TextCrop, VerticalRuby) {
  TextRun run;
  run.Run(FontHeader() +
          "setwindow 10,20,8,4,24,24,2,4,0,0,0,#ffffff,0,0,639,479\nrubyon\ngame\n*start\n"
          "tateyoko 1\n(字/じ)ー\ndefinereset\n");
  CompareWithStored(Crop(run, 10 + 7 * 26 - 2, 20, 40, 52), "crop_vertical_ruby.ppm");
}

TEST(TextCrop, HorizontalRubyReadingBand) {
  TextRun run;
  // 24-pixel base glyphs on a 26 x 28 grid at (10, 20): the base moves down
  // 4 pixels and the reading's 12-pixel glyphs stand centred above it.
  run.Run(FontHeader() +
          "setwindow 10,20,20,10,24,24,2,4,0,0,0,#ffffff,0,0,639,479\nrubyon\ngame\n*start\n"
          "(漢字/かんじ)\ndefinereset\n");
  CompareWithStored(Crop(run, 8, 10, 58, 16), "crop_ruby_reading.ppm");
}

}  // namespace
}  // namespace tarv::testing
