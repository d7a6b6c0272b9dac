// Scripts the script fuzz target once failed on (tests/engine/data/fuzz/
// script/), run as titles the way the target runs them: a run ends with a
// status (done, script error, time limit), never with a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, Scripts) {
  const fs::path folder = fs::path(TARV_TEST_DATA) / "fuzz" / "script";
  if (!fs::exists(folder)) GTEST_SKIP() << "no saved scripts";
  for (const fs::directory_entry& file : fs::directory_iterator(folder)) {
    if (!file.is_regular_file()) continue;
    std::ifstream in(file.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The target puts its small screen in front unless the script has a
    // header line of its own.
    if (bytes.empty() || bytes[0] != ';') bytes = ";mode320\n" + bytes;
    TestTitle title;
    title.WriteBytes("0.txt", bytes);
    title.SetEnvironment("TARV_STALL_MS=500");
    RunResult r = title.Run({"--limit-ms", "10000"});
    EXPECT_TRUE(r.exitStatus == 0 || r.exitStatus == 1 || r.exitStatus == 3)
        << file.path() << ": status " << r.exitStatus << "\n"
        << r.stderrText;
    EXPECT_EQ(r.stderrText.find("runtime error"), std::string::npos) << file.path();
    EXPECT_EQ(r.stderrText.find("Sanitizer"), std::string::npos) << file.path();
  }
}

}  // namespace
}  // namespace tarv::testing
