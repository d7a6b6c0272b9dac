// Every input the fuzz targets ever failed on, run through the same checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// The fuzz targets share one entry point name, so each is renamed while its source is included;
// otherwise the three definitions would clash in this program.
#define LLVMFuzzerTestOneInput ArchiveIndexFuzzInput
#include "fuzz/archive_index_fuzz.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput LzssFuzzInput
#include "fuzz/lzss_fuzz.cpp"
#undef LLVMFuzzerTestOneInput
#define LLVMFuzzerTestOneInput SpbFuzzInput
#include "fuzz/spb_fuzz.cpp"
#undef LLVMFuzzerTestOneInput

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

// Inputs are found by listing the target's folder, so a new saved file is picked up without a code
// change. A missing folder makes directory_iterator throw and fails the test, but an empty one
// passes with nothing checked.
void RunSaved(const char* target, int (*run)(const uint8_t*, size_t)) {
  fs::path folder = fs::path(TARV_TEST_DATA) / "fuzz" / target;
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    SCOPED_TRACE(file.path().filename().string());
    EXPECT_EQ(run(bytes.data(), bytes.size()), 0);  // a failed check aborts
  }
}

TEST(FuzzRegressions, ArchiveIndex) {
  RunSaved("archive_index", ArchiveIndexFuzzInput);
}
TEST(FuzzRegressions, Lzss) {
  RunSaved("lzss", LzssFuzzInput);
}
TEST(FuzzRegressions, Spb) {
  RunSaved("spb", SpbFuzzInput);
}

}  // namespace
}  // namespace tarv::testing
