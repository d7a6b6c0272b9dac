// Run control and statement reading corners: the order of the start loop,
// the reset and the reader's hooks as a script sees them.
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// A definereset inside the definition block still takes the main loop's
// first ResetToStart, so a missing *start is reported instead of the
// definition block restarting for ever.
TEST(SpineRunControl, DefineresetInTheDefinitionBlockStillResetsToStart) {
  TestTitle title;
  title.Script("*define\ndefinereset\ngame\n");
  RunResult r = title.Run({"--limit-ms", "5000"});
  EXPECT_EQ(r.exitStatus, 1) << r.stderrText;
  EXPECT_EQ(r.stderrText,
            "ラベルエラー\nラベル*startは存在しません\n\n0.txt line:2\n*define\n>definereset\n");
}

}  // namespace
}  // namespace tarv::testing
