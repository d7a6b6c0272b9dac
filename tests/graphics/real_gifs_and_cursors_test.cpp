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
