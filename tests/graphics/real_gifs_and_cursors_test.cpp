// GIF, cursor and icon files made by other programs (the test suites fetched
// by scripts/install-deps): good ones decode, broken ones are refused or
// decoded within their bounds, and none crashes. Skipped without them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "graphics/cursor_decoder.h"
#include "graphics/gif_decoder.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

fs::path Suites() {
  return fs::path(TARV_TEST_DATA) / "../../../build-test-pictures/usr/libexec/installed-tests";
}

std::vector<uint8_t> Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<fs::path> FilesEndingIn(const std::vector<std::string>& endings) {
  std::vector<fs::path> files;
  if (!fs::exists(Suites())) return files;
  for (const auto& e : fs::recursive_directory_iterator(Suites())) {
    if (!e.is_regular_file()) continue;
    for (const std::string& ending : endings) {
      if (e.path().extension() == ending) files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(RealGifs, DecodeWithinTheirBoundsOrAreRefused) {
  const std::vector<fs::path> files = FilesEndingIn({".gif"});
  if (files.empty()) GTEST_SKIP() << "test pictures not fetched";
  int decoded = 0;
  for (const fs::path& file : files) {
    Surface s;
    if (DecodeGif(Read(file), s) != CodecResult::Ok) continue;
    ++decoded;
    EXPECT_EQ(s.bitsPerPixel, 24) << file;
    EXPECT_EQ(s.pixels.size(), static_cast<size_t>(s.stride) * s.height) << file;
  }
  EXPECT_GT(decoded, 10);
}

// The GIF test suite's single-picture cases: each "NAME.conf" names the
// expected pixels of its one frame as RGBA bytes; transparent pixels come
// out black.
TEST(RealGifs, TheSuitesSinglePictureCasesGiveTheirExpectedPixels) {
  const fs::path suite = Suites() / "gdk-pixbuf/test-images/gif-test-suite";
  if (!fs::exists(suite)) GTEST_SKIP() << "test pictures not fetched";
  int compared = 0;
  std::vector<std::string> refused;
  for (const fs::path& conf : FilesEndingIn({".conf"})) {
    if (conf.parent_path() != suite) continue;
    std::ifstream in(conf);
    std::string line, input, pixels, frames;
    int width = 0, height = 0;
    while (std::getline(in, line)) {
      auto value = [&](const char* key) {
        const std::string k = std::string(key) + " = ";
        return line.rfind(k, 0) == 0 ? line.substr(k.size()) : std::string();
      };
      if (!value("input").empty()) input = value("input");
      if (!value("pixels").empty() && pixels.empty()) pixels = value("pixels");
      if (!value("frames").empty()) frames = value("frames");
      if (!value("width").empty()) width = std::stoi(value("width"));
      if (!value("height").empty()) height = std::stoi(value("height"));
    }
    if (frames != "frame0" || pixels.empty() || !fs::exists(suite / pixels)) continue;
    // Pictures made of several images: only the first image is decoded.
    if (input == "high-color.gif" || input == "images-combine.gif" ||
        input == "images-overlap.gif") {
      continue;
    }
    // An image of no rows or columns is refused by the reader, as broken.
    if (input.rfind("image-zero-", 0) == 0) continue;
    Surface s;
    if (DecodeGif(Read(suite / input), s) != CodecResult::Ok) {
      refused.push_back(input);
      continue;
    }
    ASSERT_EQ((std::array{s.width, s.height}), (std::array{width, height})) << input;
    const std::vector<uint8_t> rgba = Read(suite / pixels);
    ASSERT_EQ(rgba.size(), static_cast<size_t>(width) * height * 4) << pixels;
    int wrong = 0;
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const uint8_t* e = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
        const uint8_t* p = s.Row(y) + 3 * x;
        const bool shown = e[3] == 255;
        if (p[2] != (shown ? e[0] : 0) || p[1] != (shown ? e[1] : 0) ||
            p[0] != (shown ? e[2] : 0)) {
          ++wrong;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << input;
    ++compared;
  }
  EXPECT_GT(compared, 10);
  // giflib stops at a code table that fills up without a clear code; 65535
  // pixels is past the largest picture; no image data is no picture.
  EXPECT_EQ(refused, (std::vector<std::string>{"max-codes.gif", "max-height.gif", "max-width.gif",
                                               "no-data.gif"}));
}

TEST(RealCursors, DecodeWithinTheirBoundsOrAreRefused) {
  const std::vector<fs::path> files = FilesEndingIn({".cur", ".ico"});
  if (files.empty()) GTEST_SKIP() << "test pictures not fetched";
  int decoded = 0;
  for (const fs::path& file : files) {
    shell::PointerPicture p;
    if (!DecodeCursor(Read(file), p)) continue;
    ++decoded;
    EXPECT_EQ(p.bgra.size(), static_cast<size_t>(p.width) * p.height * 4) << file;
  }
  EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace tarv::testing
