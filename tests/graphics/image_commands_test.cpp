// The loader's switches as scripts set them.
#include <gtest/gtest.h>

#include "tests/support/title_runner.h"

namespace tarv::testing {
namespace {

// Runs small titles whose definition block sets the image loader's switches, and judges them by
// exit status, text log and error output; an unknown transmode word is accepted silently.
TEST(ImageCommands, SwitchesAreAcceptedInTheDefinitionBlock) {
  TestTitle title;
  title.Script(
      "*define\njpegmode\nnoloaderror\ntransmode alpha\ntransmode leftup\ntransmode "
      "nonsense\nspi \"ifjpeg.spi|jpg\"\ngame\n*start\n終わり\nend\n");
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 0) << r.stderrText;
  EXPECT_EQ(r.textLog, std::vector<std::string>{"終わり"});
}

TEST(ImageCommands, TheFiftyFirstPluginIsTooMany) {
  std::string script = "*define\n";
  for (int i = 0; i < 51; ++i) script += "spi \"p" + std::to_string(i) + ".spi|x\"\n";
  script += "game\n*start\nend\n";
  TestTitle title;
  title.Script(script);
  RunResult r = title.Run();
  EXPECT_EQ(r.exitStatus, 1);
  // Searching backwards from position 0 makes this a test for the start of the text.
  EXPECT_EQ(r.stderrText.rfind("エラー\nSPI設定が多すぎます。\n", 0), 0u) << r.stderrText;
  EXPECT_NE(r.stderrText.find("0.txt line:52"), std::string::npos) << r.stderrText;
}

}  // namespace
}  // namespace tarv::testing
