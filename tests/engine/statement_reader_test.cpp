#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

TEST(StatementReader, ExpandsNumbersInFullWidthDigits) {
  TestTitle title;
  title.Script("*define\ngame\n*start\nmov %0,-12\n残り%0個\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  ASSERT_EQ(r.textLog.size(), 1u);
  EXPECT_EQ(r.textLog[0], "残り－１２個");
}

}  // namespace
}  // namespace tarv::testing
