// Inputs the fuzz targets once found faults with, kept so the faults stay
// fixed: tests/graphics/data/fuzz_regressions/{bmp,tag,png,jpeg}/.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/bmp_decoder.h"
#include "graphics/image_tag.h"
#include "tests/graphics/picture_fixtures.h"

// Replays stored inputs through the BMP decoder, the tag parser and the PNG and JPEG fuzz targets.
// The BMP and tag tests call the parsers directly and check what a successful parse promises,
// while a refused input passes too. The two fuzz sources are compiled into this test, each with
// its entry function renamed, because they share one name and would otherwise clash.
#define LLVMFuzzerTestOneInput PngFuzzInput
#include "fuzz/png_fuzz.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput JpegFuzzInput
#include "fuzz/jpeg_fuzz.cpp"
#undef LLVMFuzzerTestOneInput

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const char* kind) {
  std::vector<fs::path> paths;
  const fs::path dir = fs::path(TARV_TEST_DATA) / "fuzz_regressions" / kind;
  // A missing folder gives an empty list, so a kind without stored inputs passes unless its test
  // demands some. The order of the paths is unspecified.
  if (fs::exists(dir)) {
    for (const auto& e : fs::directory_iterator(dir)) paths.push_back(e.path());
  }
  return paths;
}

TEST(FuzzRegressions, BmpInputs) {
  for (const fs::path& path : Inputs("bmp")) {
    const std::vector<uint8_t> bytes =
        ReadFixture("fuzz_regressions/bmp/" + path.filename().string());
    Surface s;
    if (DecodeBmp(bytes, s) == DibResult::Ok) {
      // Widened before multiplying so that a large stride and height can't overflow 32 bits in the
      // check itself.
      EXPECT_EQ(s.pixels.size(), static_cast<size_t>(s.stride) * s.height) << path;
    }
  }
}

TEST(FuzzRegressions, TagInputs) {
  const std::vector<fs::path> inputs = Inputs("tag");
  // Guards against a wrong data path, which would make the loop pass without running.
  EXPECT_FALSE(inputs.empty());
  for (const fs::path& path : inputs) {
    const std::vector<uint8_t> bytes =
        ReadFixture("fuzz_regressions/tag/" + path.filename().string());
    ImageTag tag;
    // The length is passed explicitly because the bytes have no terminator and may contain zeros.
    if (ParseImageTag(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      tag) == TagParseResult::Ok) {
      EXPECT_GE(tag.cellCount, 1) << path;
      // A listed duration for each cell, or a single one for all of them.
      if (!tag.cellDurations.empty()) {
        EXPECT_EQ(tag.cellDurations.size(), static_cast<size_t>(tag.cellCount)) << path;
      }
    }
  }
}

// The PNG and JPEG targets' own checks; a failed check traps.
TEST(FuzzRegressions, PngAndJpegInputs) {
  for (const char* kind : {"png", "jpeg"}) {
    for (const fs::path& path : Inputs(kind)) {
      const std::vector<uint8_t> bytes =
          ReadFixture(std::string("fuzz_regressions/") + kind + "/" + path.filename().string());
      SCOPED_TRACE(path.string());
      if (std::string_view(kind) == "png") {
        EXPECT_EQ(PngFuzzInput(bytes.data(), bytes.size()), 0);
      } else {
        EXPECT_EQ(JpegFuzzInput(bytes.data(), bytes.size()), 0);
      }
    }
  }
}

}  // namespace
}  // namespace tarv::testing
